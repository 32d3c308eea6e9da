#pragma once

#include "common/numbers.h"

#include <QString>
#include <QtGlobal>

#include <variant>

namespace formulas {

// How the R-R interval was measured: squares of the ECG paper at one of its two speeds, or
// seconds.
enum class RrUnit { Squares25, Squares50, Seconds };

// The heart rate could not be computed.
struct RateError
{
    enum class Kind {
        ZeroInterval, // the quotient would divide by zero
        OutOfRange,   // the rate, rounded, lies outside -32768..32767
    } kind;
    double rate; // the rate the quotient gave (OutOfRange only)
};

// Heart rate in beats per minute: 300 / RR at 25 mm/sec, (300 / RR) × 2 at 50 mm/sec, 60 / RR
// from seconds, in double precision, then rounded to the nearest whole number with halves to
// even. A negative interval gives a negative rate.
std::variant<qint16, RateError> heartRate(float rr, RrUnit unit);

// The whole message for an error of heartRate on `rr` in `unit`, the interval's field named
// `intervalName`, the values shown with the conventions `c`.
QString explain(const RateError &error, float rr, RrUnit unit, const QString &intervalName,
                const numbers::Conventions &c);

} // namespace formulas
