#include "formulas/qtc.h"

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

} // namespace formulas
