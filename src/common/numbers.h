#pragma once

// Reading numbers typed by the user and writing results, with the user's decimal and group
// separators. Both directions are our own code rather than QLocale's: a group separator is
// accepted only where it groups digits in threes ("1.000" is a thousand in Italian, "1.75" is not
// a number), and results are never grouped.

#include <QString>
#include <QStringView>

#include <optional>
#include <string_view>

class QLocale;

namespace numbers {

struct Conventions
{
    QString decimal;
    QString group;
};

// Italian conventions: decimal comma, period between groups of digits.
Conventions italian();
// The separators of `locale`, or the Italian ones where `locale` is the bare C/POSIX locale.
Conventions conventionsFor(const QLocale &locale);

enum class ReadError { NotANumber, OutOfRange };

template <typename T> struct Reading
{
    std::optional<T> value;
    ReadError error = ReadError::NotANumber;

    explicit operator bool() const { return value.has_value(); }
};

// Blanks around, one leading sign, decimal digits with at most one decimal separator and at least
// one digit. A group separator only where it groups: in the whole part, after a first group of 1
// to 3 digits not led by 0, each followed by exactly three digits ("1.000.000", "12.345,6").
// Anything else is not a number: "70.5", "0.40", "1.0000", "1.2.3", "1,000.5".
// To single precision: rounded once to the nearest float; beyond the float range (or below its
// smallest magnitude, for a non-zero text) is out of range.
Reading<float> readSingle(QStringView text, const Conventions &c);
// To a 16-bit integer: the exact decimal value rounded to nearest, halves to even, then checked
// against -32768..32767.
Reading<qint16> readInt16(QStringView text, const Conventions &c);

// For a text that is not a number but holds exactly one group separator, and becomes a number
// when that separator is replaced by the decimal one ("70.5" in Italian): the text so replaced,
// without the blanks around ("70,5"). Nothing otherwise.
std::optional<QString> decimalInsteadOfGroup(QStringView text, const Conventions &c);

// A fixed pattern such as "0.0", "0.00" or "00.00": as many decimals as zeros after the point,
// at least as many integer digits as zeros before it, halves away from zero. The half is judged
// on the shortest decimal text of the value itself, so 0.125f shows as 0,13. A value that rounds
// to zero shows without a sign. Returns an empty string for a value that is not finite.
QString showFixed(float value, std::string_view pattern, const Conventions &c);
QString showFixed(double value, std::string_view pattern, const Conventions &c);

// The plain conversion: at most 7 significant digits for a float and 15 for a double, no trailing
// zeros, no grouping; a whole value has no decimals. Magnitudes from 10^precision up, or below
// 10^-4, take an exponent ("1,234568E+07"). Empty for a value that is not finite.
QString showPlain(float value, const Conventions &c);
QString showPlain(double value, const Conventions &c);

// Plain digits with a leading minus sign when negative.
QString showWhole(int value);

// A whole number from 0 to 999 999 in Italian words: 5 "cinque", 25000 "venticinquemila".
// Plain digits for any other value.
QString italianWords(int value);

// The whole number nearest to `value`, halves to even; nothing when outside -32768..32767 or not
// finite.
std::optional<qint16> toInt16(double value);

} // namespace numbers
