#pragma once

#include <QtGlobal>

#include <variant>

namespace formulas {

// The 16-bit weighted sum 2 × D + S left its range at the step named.
struct PressureOverflow
{
    enum class Step { DoubleDiastolic, Sum } step;
    long value; // the value that step would have had
};

// Mean arterial pressure, mmHg: T = 2 × D + S in 16-bit steps (first 2 × D, then + S), then
// T / 3 in single precision, rounded to the nearest whole number.
std::variant<qint16, PressureOverflow> meanArterialPressure(qint16 systolic, qint16 diastolic);

} // namespace formulas
