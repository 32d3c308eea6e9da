#include "scores/gcs.h"

#include <QStringList>

#include <utility>

namespace scores {

namespace {

constexpr ScoredEntry eyeEntries[] = {
    {u"Spontanea", 4},
    {u"Alla chiamata", 3},
    {u"Al dolore", 2},
    {u"Nessuna", 1},
};

constexpr ScoredEntry verbalEntries[] = {
    {u"Orientata", 5}, {u"Confusa", 4}, {u"Parole improprie", 3}, {u"Suoni", 2}, {u"Nessuna", 1},
};

constexpr ScoredEntry motorEntries[] = {
    {u"Esegue ordini semplici", 6},          {u"Localizza il dolore", 5},
    {u"Flessione degli arti al dolore", 4},  {u"Flessione anomala degli arti al dolore", 3},
    {u"Estensione degli arti al dolore", 2}, {u"Nessuna", 1},
};

QString written(QChar letter, const GlasgowComponent &component)
{
    switch (component.state) {
    case GlasgowComponent::State::Scored:
        return letter + QString::number(component.points);
    case GlasgowComponent::State::NotTestable:
        return letter + QStringLiteral("NT");
    case GlasgowComponent::State::Unknown:
        break;
    }
    return letter + QStringLiteral("?");
}

} // namespace

std::span<const ScoredEntry> glasgowEntries(GlasgowResponse response)
{
    switch (response) {
    case GlasgowResponse::Eye:
        return eyeEntries;
    case GlasgowResponse::Verbal:
        return verbalEntries;
    case GlasgowResponse::Motor:
        break;
    }
    return motorEntries;
}

GlasgowComponent glasgowComponent(GlasgowResponse response, QStringView text)
{
    using State = GlasgowComponent::State;
    if (const std::optional<qint16> points = pointsOf(glasgowEntries(response), text))
        return {State::Scored, *points};
    if (text == glasgowNotTestable)
        return {State::NotTestable};
    return {State::Unknown};
}

GlasgowScore glasgowScore(QStringView eye, QStringView verbal, QStringView motor)
{
    const GlasgowComponent e = glasgowComponent(GlasgowResponse::Eye, eye);
    const GlasgowComponent v = glasgowComponent(GlasgowResponse::Verbal, verbal);
    const GlasgowComponent m = glasgowComponent(GlasgowResponse::Motor, motor);
    GlasgowScore score;
    score.components = written(u'E', e) + u' ' + written(u'V', v) + u' ' + written(u'M', m);
    constexpr auto scored = GlasgowComponent::State::Scored;
    if (e.state == scored && v.state == scored && m.state == scored) {
        score.total = qint16(e.points + v.points + m.points); // at most 4 + 5 + 6
        return score;
    }
    QStringList why;
    for (const auto &[letter, component] : {std::pair{u'E', e}, std::pair{u'V', v}, std::pair{u'M', m}}) {
        if (component.state == GlasgowComponent::State::NotTestable)
            why << QChar(letter) + QStringLiteral(" non valutabile");
        else if (component.state == GlasgowComponent::State::Unknown)
            why << QChar(letter) + QStringLiteral(" non scelta dall'elenco");
    }
    score.whyNoTotal = why.join(QStringLiteral(", "));
    return score;
}

} // namespace scores
