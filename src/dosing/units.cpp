#include "dosing/units.h"

#include <cmath>

namespace dosing {

namespace {

// A step's single-precision value cannot stand for its exact value: it overflowed, or a product
// or quotient of non-zero operands came out as zero.
bool lost(float value, bool exactIsZero)
{
    return !std::isfinite(value) || (value == 0.0f && !exactIsZero);
}

} // namespace

std::variant<float, BolusFault> bolusVolume(float weight, float volume, float units, float dose)
{
    if (volume == 0.0f)
        return BolusFault::VolumeZero;
    if (units == 0.0f)
        return BolusFault::UnitsZero;
    const float concentration = units / volume;
    if (lost(concentration, false))
        return BolusFault::Concentration;
    const float needed = weight * dose;
    if (lost(needed, weight == 0.0f || dose == 0.0f))
        return BolusFault::Needed;
    const float bolus = needed / concentration;
    if (lost(bolus, needed == 0.0f))
        return BolusFault::Bolus;
    return bolus;
}

std::variant<float, InfusionFault> infusionRate(float weight, float volume, float units, float dose)
{
    if (volume == 0.0f)
        return InfusionFault::VolumeZero;
    if (units == 0.0f)
        return InfusionFault::UnitsZero;
    const float hourly = weight * dose;
    if (lost(hourly, weight == 0.0f || dose == 0.0f))
        return InfusionFault::Hourly;
    // long double is the x87 extended format on x86-64 Linux: the product of two floats is exact
    // in it, and the quotient is rounded once before the final rounding to single precision.
    const float rate = float(static_cast<long double>(hourly) * volume / units);
    if (lost(rate, hourly == 0.0f))
        return InfusionFault::Rate;
    return rate;
}

} // namespace dosing
