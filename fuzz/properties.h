#pragma once

// What the fuzz targets check on every input. A violated property prints what was seen and
// aborts, which libFuzzer records as a crash together with the input that caused it. The
// writer's properties live in properties.cpp, built without coverage instrumentation so that
// the fuzzer steers by the code under test rather than by its checks.

#include "common/numbers.h"

#include <QString>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzzing {

[[noreturn]] inline void fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "\nPROPERTY VIOLATED: %s\n  %s\n", what, qUtf8Printable(detail));
    std::abort();
}

inline void require(bool holds, const char *what, const QString &detail)
{
    if (!holds)
        fail(what, detail);
}

// The conventions the program meets: the Italian ones, the English ones (the roles of comma and
// period swapped) and a group separator that is itself a blank, as in French.
inline const std::array<numbers::Conventions, 3> &allConventions()
{
    static const std::array<numbers::Conventions, 3> all = {
        numbers::italian(),
        numbers::Conventions{QStringLiteral("."), QStringLiteral(",")},
        numbers::Conventions{QStringLiteral(","), QString(QChar(0x202F))},
    };
    return all;
}

// The fixed patterns the windows use.
constexpr std::array<std::string_view, 3> fixedPatterns = {"0.0", "0.00", "00.00"};

inline QString describe(double value)
{
    return QString::number(value, 'g', 17);
}

// The fixed patterns: exactly the pattern's decimals, at least its whole digits, no grouping,
// no "-0", the value rounded half away from zero from its shortest decimal text, and the text
// read back to a float within half a unit of the last digit (plus the float's own rounding).
void checkFixed(float value, std::string_view pattern, const numbers::Conventions &c);
void checkFixed(double value, std::string_view pattern, const numbers::Conventions &c);

// The plain conversion: at most 7 (float) or 15 (double) significant digits, no trailing zeros,
// an exponent exactly where the magnitude is 10^precision or more or below 10^-4, the value
// within half a unit of its last significant digit; and where the shortest text of the value
// has no more digits than the precision, the text reads back to the very same value.
void checkPlain(float value, const numbers::Conventions &c);
void checkPlain(double value, const numbers::Conventions &c);

} // namespace fuzzing
