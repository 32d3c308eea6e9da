#include "common/numbers.h"

#include <QLocale>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace numbers {

Conventions italian()
{
    return {QStringLiteral(","), QStringLiteral(".")};
}

Conventions conventionsFor(const QLocale &locale)
{
    if (locale.language() == QLocale::C)
        return italian();
    return {locale.decimalPoint(), locale.groupSeparator()};
}

namespace {

// A typed number taken apart: sign and the decimal digits on either side of the separator.
struct Decimal
{
    bool negative = false;
    std::string whole;
    std::string fraction;
};

bool isAsciiDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

// The text taken apart by the reader's grammar: blanks around, one leading sign, digits with at
// most one decimal separator and at least one digit. A group separator is taken only where it
// groups: in the whole part, after a first group of 1 to 3 digits not led by 0, each one followed
// by exactly three digits. Any other is refused rather than dropped: "70.5" read as 705 would be
// a ten-fold dose.
std::optional<Decimal> parseDecimal(QStringView text, const Conventions &c)
{
    text = text.trimmed();
    Decimal d;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        d.negative = text[i] == u'-';
        ++i;
    }
    bool inFraction = false;
    bool grouped = false; // a group separator has been taken
    qsizetype run = 0;    // digits since the start of the whole part or the last separator
    const auto groupEnds = [&] { return !grouped || run == 3; };
    while (i < text.size()) {
        const QChar ch = text[i];
        if (isAsciiDigit(ch)) {
            (inFraction ? d.fraction : d.whole).push_back(char(ch.unicode()));
            ++run;
            ++i;
        } else if (!inFraction && !c.group.isEmpty() && text.sliced(i).startsWith(c.group)) {
            const bool firstGroup = !grouped && run >= 1 && run <= 3 && d.whole.front() != '0';
            if (!(firstGroup || (grouped && run == 3)))
                return std::nullopt;
            grouped = true;
            run = 0;
            i += c.group.size();
        } else if (!inFraction && !c.decimal.isEmpty() && text.sliced(i).startsWith(c.decimal)) {
            if (!groupEnds())
                return std::nullopt;
            inFraction = true;
            i += c.decimal.size();
        } else {
            return std::nullopt;
        }
    }
    if (!inFraction && !groupEnds())
        return std::nullopt;
    if (d.whole.empty() && d.fraction.empty())
        return std::nullopt;
    return d;
}

bool allZeros(const std::string &digits)
{
    return digits.find_first_not_of('0') == std::string::npos;
}

} // namespace

Reading<float> readSingle(QStringView text, const Conventions &c)
{
    const auto d = parseDecimal(text, c);
    if (!d)
        return {std::nullopt, ReadError::NotANumber};
    std::string plain = d->whole.empty() ? std::string("0") : d->whole;
    if (!d->fraction.empty())
        plain += '.' + d->fraction;
    float value = 0.0f;
    const auto [end, ec] =
        std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::fixed);
    if (ec == std::errc::result_out_of_range || !std::isfinite(value))
        return {std::nullopt, ReadError::OutOfRange};
    if (ec != std::errc() || end != plain.data() + plain.size())
        return {std::nullopt, ReadError::NotANumber};
    if (value == 0.0f && !(allZeros(d->whole) && allZeros(d->fraction)))
        return {std::nullopt, ReadError::OutOfRange}; // too small to be held, not zero
    return {d->negative ? -value : value, ReadError::NotANumber};
}

Reading<qint16> readInt16(QStringView text, const Conventions &c)
{
    const auto d = parseDecimal(text, c);
    if (!d)
        return {std::nullopt, ReadError::NotANumber};
    const auto firstNonZero = d->whole.find_first_not_of('0');
    const std::string whole =
        firstNonZero == std::string::npos ? std::string() : d->whole.substr(firstNonZero);
    if (whole.size() > 5)
        return {std::nullopt, ReadError::OutOfRange};
    long magnitude = 0;
    for (const char digit : whole)
        magnitude = magnitude * 10 + (digit - '0');
    if (!d->fraction.empty()) {
        const char first = d->fraction.front();
        const bool restIsZero = allZeros(d->fraction.substr(1));
        const bool roundUp = first > '5' || (first == '5' && !restIsZero) ||
                             (first == '5' && restIsZero && magnitude % 2 == 1);
        if (roundUp)
            ++magnitude;
    }
    const long value = d->negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return {std::nullopt, ReadError::OutOfRange};
    return {qint16(value), ReadError::NotANumber};
}

std::optional<QString> decimalInsteadOfGroup(QStringView text, const Conventions &c)
{
    if (c.group.isEmpty() || parseDecimal(text, c) || text.count(c.group) != 1)
        return std::nullopt;
    QString replaced = text.trimmed().toString();
    replaced.replace(c.group, c.decimal);
    if (!parseDecimal(replaced, c))
        return std::nullopt;
    return replaced;
}

namespace {

struct Pattern
{
    int wholeDigits = 0;
    int decimals = 0;
};

constexpr Pattern parsePattern(std::string_view pattern)
{
    Pattern p;
    const auto point = pattern.find('.');
    p.wholeDigits = int(point == std::string_view::npos ? pattern.size() : point);
    p.decimals = point == std::string_view::npos ? 0 : int(pattern.size() - point - 1);
    return p;
}

QString join(bool negative, const std::string &whole, const std::string &fraction,
             const Conventions &c)
{
    QString out;
    if (negative && !(allZeros(whole) && allZeros(fraction)))
        out += u'-';
    out += QString::fromLatin1(whole.data(), qsizetype(whole.size()));
    if (!fraction.empty()) {
        out += c.decimal;
        out += QString::fromLatin1(fraction.data(), qsizetype(fraction.size()));
    }
    return out;
}

// Rounds the decimal text `shortest` (as std::to_chars writes it in fixed form) to the pattern.
QString roundToPattern(std::string_view shortest, Pattern p, const Conventions &c)
{
    const bool negative = !shortest.empty() && shortest.front() == '-';
    if (negative)
        shortest.remove_prefix(1);
    const auto point = shortest.find('.');
    std::string whole(shortest.substr(0, point));
    std::string fraction(point == std::string_view::npos ? std::string_view()
                                                         : shortest.substr(point + 1));
    bool carry = false;
    if (int(fraction.size()) > p.decimals) {
        carry = fraction[std::size_t(p.decimals)] >= '5';
        fraction.resize(std::size_t(p.decimals));
    }
    fraction.append(std::size_t(p.decimals) - fraction.size(), '0');
    for (auto it = fraction.rbegin(); carry && it != fraction.rend(); ++it) {
        carry = *it == '9';
        *it = carry ? '0' : char(*it + 1);
    }
    for (auto it = whole.rbegin(); carry && it != whole.rend(); ++it) {
        carry = *it == '9';
        *it = carry ? '0' : char(*it + 1);
    }
    if (carry)
        whole.insert(whole.begin(), '1');
    if (int(whole.size()) < p.wholeDigits)
        whole.insert(whole.begin(), std::size_t(p.wholeDigits) - whole.size(), '0');
    if (whole.empty())
        whole.push_back('0');
    return join(negative, whole, fraction, c);
}

template <typename F> QString showFixedImpl(F value, std::string_view pattern, const Conventions &c)
{
    if (!std::isfinite(value))
        return {};
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed);
    return roundToPattern(std::string_view(buffer.data(), std::size_t(result.ptr - buffer.data())),
                          parsePattern(pattern), c);
}

template <typename F> QString showPlainImpl(F value, int precision, const Conventions &c)
{
    if (!std::isfinite(value))
        return {};
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, precision);
    std::string_view text(buffer.data(), std::size_t(result.ptr - buffer.data()));
    const bool negative = text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    const auto e = text.find('e');
    const std::string_view mantissa = text.substr(0, e);
    const auto point = mantissa.find('.');
    QString out = join(negative, std::string(mantissa.substr(0, point)),
                       point == std::string_view::npos ? std::string()
                                                       : std::string(mantissa.substr(point + 1)),
                       c);
    if (e != std::string_view::npos) {
        out += u'E';
        const std::string_view exponent = text.substr(e + 1);
        out += QString::fromLatin1(exponent.data(), qsizetype(exponent.size()));
    }
    return out;
}

} // namespace

QString showFixed(float value, std::string_view pattern, const Conventions &c)
{
    return showFixedImpl(value, pattern, c);
}

QString showFixed(double value, std::string_view pattern, const Conventions &c)
{
    return showFixedImpl(value, pattern, c);
}

QString showPlain(float value, const Conventions &c)
{
    return showPlainImpl(value, 7, c);
}

QString showPlain(double value, const Conventions &c)
{
    return showPlainImpl(value, 15, c);
}

QString showWhole(int value)
{
    return QString::number(value);
}

std::optional<qint16> toInt16(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    double whole = std::floor(value);
    const double fraction = value - whole; // exact: no bits are lost taking off the whole part
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    if (whole < std::numeric_limits<qint16>::min() || whole > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(whole);
}

namespace {

// 0 to 999 in Italian words: a ten loses its vowel before "uno" and "otto" (ventuno, trentotto),
// and "tre" ends a compound with an accent (ventitré).
QString wordsBelowThousand(int n)
{
    static const char *const units[] = {"",        "uno",         "due",         "tre",
                                        "quattro", "cinque",      "sei",         "sette",
                                        "otto",    "nove",        "dieci",       "undici",
                                        "dodici",  "tredici",     "quattordici", "quindici",
                                        "sedici",  "diciassette", "diciotto",    "diciannove"};
    static const char *const tens[] = {"",          "",         "venti",    "trenta",  "quaranta",
                                       "cinquanta", "sessanta", "settanta", "ottanta", "novanta"};
    QString out;
    const int hundreds = n / 100;
    n %= 100;
    if (hundreds > 0)
        out += (hundreds == 1 ? QString() : QString::fromUtf8(units[hundreds])) +
               QStringLiteral("cento");
    if (n >= 20) {
        QString ten = QString::fromUtf8(tens[n / 10]);
        const int unit = n % 10;
        if (unit == 1 || unit == 8)
            ten.chop(1);
        out += ten + (unit == 3 ? QStringLiteral("tré") : QString::fromUtf8(units[unit]));
    } else if (n > 0) {
        out += n == 3 && hundreds > 0 ? QStringLiteral("tré") : QString::fromUtf8(units[n]);
    }
    return out;
}

} // namespace

QString italianWords(int value)
{
    if (value < 0 || value > 999'999)
        return showWhole(value);
    if (value == 0)
        return QStringLiteral("zero");
    const int thousands = value / 1000;
    QString out;
    if (thousands == 1) {
        out = QStringLiteral("mille");
    } else if (thousands > 1) {
        QString head = wordsBelowThousand(thousands);
        // "ventitré" and "ventuno" before "mila": ventitremila, ventunmila.
        if (head.endsWith(QStringLiteral("tré")))
            head = head.chopped(1) + u'e';
        if (head.endsWith(QStringLiteral("uno")))
            head.chop(1);
        out = head + QStringLiteral("mila");
    }
    return out + wordsBelowThousand(value % 1000);
}

} // namespace numbers
