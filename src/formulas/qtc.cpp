#include "formulas/qtc.h"

#include "common/clauses.h"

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
