#include "formulas/qtc.h"

#include "common/clauses.h"

#include <QStringList>

#include <cmath>

namespace formulas {

std::variant<float, QtcError> correctedQt(float qt, float rr)
{
    if (rr == 0.0f)
        return QtcError::ZeroRr;
    if (rr < 0.0f)
        return QtcError::NegativeRr;
    const float exponent = 1.0f / 2.0f;
    const double root = std::pow(double(rr), double(exponent));
    const double quotient = double(qt) / root;
    const float qtc = float(quotient);
    // A quotient beyond the float range becomes infinite when stored.
    if (!std::isfinite(qtc))
        return QtcError::OutOfRange;
    return qtc;
}

QString explain(QtcError error, float rr, const QtcFieldNames &names, const numbers::Conventions &c)
{
    const QString qtc = QStringLiteral("%1 diviso per la radice quadrata di %2")
                            .arg(clauses::field(names.qt), clauses::field(names.rr));
    QString why;
    switch (error) {
    case QtcError::ZeroRr:
        why = clauses::zeroDivisor(names.rr, qtc);
        break;
    case QtcError::NegativeRr:
        why = clauses::worth(clauses::field(names.rr), numbers::showPlain(rr, c)) +
              QStringLiteral(": ") + clauses::noSquareRoot();
        break;
    case QtcError::OutOfRange:
        why = qtc + QStringLiteral(" è ") + clauses::beyondSingle();
        break;
    }
    return clauses::impossible(QStringLiteral("calcolare il QTc"), why);
}

} // namespace formulas

namespace formulas::qtc {

QString name(Formula formula)
{
    switch (formula) {
    case Formula::Bazett:
        return QStringLiteral("Bazett");
    case Formula::Fridericia:
        return QStringLiteral("Fridericia");
    case Formula::Framingham:
        return QStringLiteral("Framingham");
    case Formula::Hodges:
        return QStringLiteral("Hodges");
    }
    return {};
}

double heartRate(double rrSeconds)
{
    return 60.0 / rrSeconds;
}

double correctedMs(Formula formula, double qtSeconds, double rrSeconds)
{
    switch (formula) {
    case Formula::Bazett:
        return 1000.0 * qtSeconds / std::sqrt(rrSeconds);
    case Formula::Fridericia:
        return 1000.0 * qtSeconds / std::cbrt(rrSeconds);
    case Formula::Framingham:
        return 1000.0 * (qtSeconds + 0.154 * (1.0 - rrSeconds));
    case Formula::Hodges:
        return 1000.0 * qtSeconds + 1.75 * (heartRate(rrSeconds) - 60.0);
    }
    return 0.0;
}

Corrections corrections(double qtSeconds, double rrSeconds)
{
    Corrections c{std::round(heartRate(rrSeconds)), {}};
    for (std::size_t i = 0; i < std::size(allFormulas); ++i)
        c.ms[i] = std::round(correctedMs(allFormulas[i], qtSeconds, rrSeconds));
    return c;
}

int prolongedFrom(Sex sex)
{
    return sex == Sex::Female ? 460 : 450;
}

namespace {

// "Bazett", "Bazett e Hodges", "Bazett, Fridericia e Hodges".
QString listed(const QStringList &names)
{
    if (names.size() < 2)
        return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") +
           names.back();
}

} // namespace

QString thresholdLine(const Corrections &c, Sex sex)
{
    const int limit = prolongedFrom(sex);
    QStringList high, prolonged;
    for (std::size_t i = 0; i < std::size(allFormulas); ++i) {
        if (c.ms[i] > highRiskAbove)
            high << name(allFormulas[i]);
        else if (c.ms[i] >= limit)
            prolonged << name(allFormulas[i]);
    }
    const QString whom = sex == Sex::Male     ? QStringLiteral("per un uomo (450 ms o più)")
                         : sex == Sex::Female ? QStringLiteral("per una donna (460 ms o più)")
                                              : QStringLiteral("per un uomo (450 ms o più; "
                                                               "per una donna 460 ms)");
    QStringList sentences;
    if (!high.isEmpty())
        sentences << QStringLiteral("QTc oltre 500 ms, rischio alto di torsione di punta: %1.")
                         .arg(listed(high));
    if (!prolonged.isEmpty())
        sentences << QStringLiteral("QTc prolungato %1: %2.").arg(whom, listed(prolonged));
    if (high.isEmpty() && prolonged.isEmpty())
        sentences << (sex == Sex::Female ? QStringLiteral("Nessun QTc prolungato: tutti sotto "
                                                          "460 ms, il limite per una donna.")
                                         : QStringLiteral("Nessun QTc prolungato: tutti sotto "
                                                          "450 ms, il limite per un uomo."));
    if (c.rate > bazettFastAbove || c.rate < bazettSlowBelow)
        sentences << QStringLiteral("Frequenza %1 %2 b/min: Bazett %3 il QTc, valgono "
                                    "Fridericia, Framingham e Hodges.")
                         .arg(c.rate > bazettFastAbove ? QStringLiteral("sopra")
                                                       : QStringLiteral("sotto"))
                         .arg(c.rate > bazettFastAbove ? bazettFastAbove : bazettSlowBelow)
                         .arg(c.rate > bazettFastAbove ? QStringLiteral("sovrastima")
                                                       : QStringLiteral("sottostima"));
    return sentences.join(u' ');
}

} // namespace formulas::qtc
