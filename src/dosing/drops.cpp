#include "dosing/drops.h"

#include <cmath>

namespace dosing {

std::optional<float> dropsToMillilitres(float dropsPerMinute)
{
    const long double exact =
        static_cast<long double>(dropsPerMinute) * minutesPerHour / dropsPerMillilitre;
    const float rate = static_cast<float>(exact);
    if (std::isinf(rate))
        return std::nullopt;
    return rate;
}

float millilitresToDrops(float millilitresPerHour)
{
    const long double exact =
        static_cast<long double>(millilitresPerHour) * dropsPerMillilitre / minutesPerHour;
    return static_cast<float>(exact);
}

} // namespace dosing
