#pragma once

#include <optional>

namespace dosing {

// Drops per millilitre of the giving set, and minutes per hour.
inline constexpr float dropsPerMillilitre = 20.0f;
inline constexpr float minutesPerHour = 60.0f;

// Drops per minute to millilitres per hour: q × 60 ÷ 20, the product and the quotient in
// extended precision, rounded once to single precision. Nothing when the result is beyond the
// single-precision range.
std::optional<float> dropsToMillilitres(float dropsPerMinute);

// Millilitres per hour to drops per minute: q × 20 ÷ 60, rounded once as above. A third of a
// float always fits in a float.
float millilitresToDrops(float millilitresPerHour);

} // namespace dosing
