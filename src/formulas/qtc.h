#pragma once

#include "common/numbers.h"

#include <QString>

#include <variant>

namespace formulas {

// Why Bazett's formula could not be applied to the intervals given.
enum class QtcError {
    ZeroRr,     // the root of an R-R of 0 is 0: a division by zero
    NegativeRr, // a negative R-R has no real square root
    OutOfRange, // the quotient does not fit in single precision
};

// Bazett's corrected QT: QT / RR^(1/2). The exponent is 1/2 in single precision; the power and
// the quotient are taken in double precision and the quotient is stored in single precision.
// The intervals are in any one unit (seconds as a rule); no plausibility check is made.
std::variant<float, QtcError> correctedQt(float qt, float rr);

// The labels of the two interval fields, to name them in a message.
struct QtcFieldNames
{
    QString qt;
    QString rr;
};

// The whole message for an error of correctedQt on `rr`, shown with the conventions `c`.
QString explain(QtcError error, float rr, const QtcFieldNames &names,
                const numbers::Conventions &c);

} // namespace formulas
