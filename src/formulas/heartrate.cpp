#include "formulas/heartrate.h"

#include "common/numbers.h"

namespace formulas {

std::variant<qint16, RateError> heartRate(float rr, RrUnit unit)
{
    if (rr == 0.0f)
        return RateError{RateError::Kind::ZeroInterval, 0.0};
    const double interval = rr;
    double rate = 0.0;
    switch (unit) {
    case RrUnit::Squares25:
        rate = 300.0 / interval;
        break;
    case RrUnit::Squares50:
        rate = (300.0 / interval) * 2.0;
        break;
    case RrUnit::Seconds:
        rate = 60.0 / interval;
        break;
    }
    if (const auto whole = numbers::toInt16(rate))
        return *whole;
    return RateError{RateError::Kind::OutOfRange, rate};
}

} // namespace formulas
