#pragma once

namespace dosing {

// Doses and drops are prescribed per minute, infusion pumps are set per hour.
inline constexpr float minutesPerHour = 60.0f;

} // namespace dosing
