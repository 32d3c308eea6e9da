#include "dosing/gamma.h"

#include <cmath>

namespace dosing {

std::variant<float, GammaFault> infusionRate(const GammaPrescription &p)
{
    constexpr float minutesPerHour = 60.0f;
    constexpr float microgramsPerMilligram = 1000.0f;

    // Each step is a float operation of its own: IEEE single rounding after every one.
    const float perMinute = p.weight * p.dose;
    if (std::isinf(perMinute))
        return GammaFault::DoseBeyondRange;
    const float perHour = perMinute * minutesPerHour;
    if (std::isinf(perHour))
        return GammaFault::HourlyDoseBeyondRange;
    const float milligramsPerHour = perHour / microgramsPerMilligram;

    if (p.millilitres == 0.0f)
        return GammaFault::VolumeZero;
    const float concentration = p.milligrams / p.millilitres;
    if (std::isinf(concentration))
        return GammaFault::ConcentrationBeyondRange;
    if (concentration == 0.0f)
        return p.milligrams == 0.0f ? GammaFault::AmountZero : GammaFault::ConcentrationVanishes;

    const float rate = milligramsPerHour / concentration;
    if (std::isinf(rate))
        return GammaFault::RateBeyondRange;
    return rate;
}

} // namespace dosing
