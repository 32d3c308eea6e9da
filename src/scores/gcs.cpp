#include "scores/gcs.h"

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

qint16 glasgowPoints(GlasgowResponse response, QStringView text)
{
    return pointsOf(glasgowEntries(response), text);
}

qint16 glasgowScore(QStringView eye, QStringView verbal, QStringView motor)
{
    // At most 4 + 5 + 6: the sum always fits.
    return qint16(glasgowPoints(GlasgowResponse::Eye, eye) +
                  glasgowPoints(GlasgowResponse::Verbal, verbal) +
                  glasgowPoints(GlasgowResponse::Motor, motor));
}

} // namespace scores
