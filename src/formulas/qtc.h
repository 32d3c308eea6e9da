#pragma once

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

} // namespace formulas
