#include "formulas/pma.h"

#include "common/numbers.h"

#include <limits>

namespace formulas {

namespace {

bool fitsInt16(long value)
{
    return value >= std::numeric_limits<qint16>::min() &&
           value <= std::numeric_limits<qint16>::max();
}

} // namespace

std::variant<qint16, PressureOverflow> meanArterialPressure(qint16 systolic, qint16 diastolic)
{
    const long doubled = 2L * diastolic;
    if (!fitsInt16(doubled))
        return PressureOverflow{PressureOverflow::Step::DoubleDiastolic, doubled};
    const long sum = doubled + systolic;
    if (!fitsInt16(sum))
        return PressureOverflow{PressureOverflow::Step::Sum, sum};
    const float mean = float(sum) / 3.0f;
    // |sum| / 3 stays well inside the 16-bit range, and a third never ties.
    return *numbers::toInt16(mean);
}

} // namespace formulas
