#pragma once

#include <QString>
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

// The labels of the two pressure fields, to name them in a message.
struct PressureFieldNames
{
    QString systolic;
    QString diastolic;
};

// The whole message for an overflow of meanArterialPressure on the pressures given.
QString explain(const PressureOverflow &overflow, qint16 systolic, qint16 diastolic,
                const PressureFieldNames &names);

} // namespace formulas
