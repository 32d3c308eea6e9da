// The writer's properties, judged with exact decimal arithmetic on digit strings rather than by
// repeating the writer's code.

#include "properties.h"

#include <QRegularExpression>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace fuzzing {

namespace {

// --- Exact decimals -------------------------------------------------------------------------

// A decimal number held exactly: |value| = digits × 10^-scale.
struct Exact
{
    bool negative = false;
    std::string digits; // no leading zeros; empty for zero
    int scale = 0;
};

// From a C-style text: optional sign, digits, optional "." and digits, optional "e" exponent.
Exact exactFrom(std::string_view text)
{
    Exact x;
    x.digits.reserve(text.size());
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        x.negative = text[i++] == '-';
    bool fraction = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            fraction = true;
            continue;
        }
        x.digits.push_back(text[i]);
        if (fraction)
            ++x.scale;
    }
    if (i < text.size()) {
        const int exponent = std::atoi(std::string(text.substr(i + 1)).c_str());
        x.scale -= exponent;
    }
    if (x.scale < 0) {
        x.digits.append(std::size_t(-x.scale), '0');
        x.scale = 0;
    }
    x.digits.erase(0, std::min(x.digits.find_first_not_of('0'), x.digits.size()));
    return x;
}

// The exact value of a float or a double: every binary fraction has a finite decimal expansion,
// at most 149 digits after the point for a float and 1074 for a double.
template <typename F> Exact exactOf(F value)
{
    std::array<char, 1500> buffer{};
    const int digits = std::is_same_v<F, float> ? 149 : 1074;
    const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                 std::chars_format::fixed, digits);
    return exactFrom(std::string_view(buffer.data(), std::size_t(r.ptr - buffer.data())));
}

// The digits of |x| scaled to `scale` digits after the point (scale >= x.scale).
std::string scaled(const Exact &x, int scale)
{
    std::string s;
    s.reserve(x.digits.size() + std::size_t(scale - x.scale));
    s = x.digits;
    s.append(std::size_t(scale - x.scale), '0');
    s.erase(0, std::min(s.find_first_not_of('0'), s.size()));
    return s;
}

int compareMagnitudes(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string addMagnitudes(const std::string &a, const std::string &b)
{
    std::string out; // least significant digit first, turned round at the end
    int carry = 0;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        const int da = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        const int db = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        const int sum = da + db + carry;
        out.push_back(char('0' + sum % 10));
        carry = sum / 10;
    }
    return {out.rbegin(), out.rend()};
}

// a - b for a >= b.
std::string subtractMagnitudes(const std::string &a, const std::string &b)
{
    std::string out = a;
    int borrow = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t at = out.size() - 1 - i;
        int d = out[at] - '0' - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        borrow = d < 0;
        if (borrow)
            d += 10;
        out[at] = char('0' + d);
    }
    out.erase(0, std::min(out.find_first_not_of('0'), out.size()));
    return out;
}

// |a - b| against half of 10^unitExponent: -1 nearer, 0 exactly half, 1 farther.
int compareToHalfUnit(const Exact &a, const Exact &b, int unitExponent)
{
    const int scale = std::max({a.scale, b.scale, 1 - unitExponent});
    const std::string ma = scaled(a, scale);
    const std::string mb = scaled(b, scale);
    const std::string distance = a.negative != b.negative && !ma.empty() && !mb.empty()
                                     ? addMagnitudes(ma, mb)
                                 : compareMagnitudes(ma, mb) >= 0 ? subtractMagnitudes(ma, mb)
                                                                  : subtractMagnitudes(mb, ma);
    const std::string half = "5" + std::string(std::size_t(scale + unitExponent - 1), '0');
    return compareMagnitudes(distance, half);
}

// --- Reading shown text back ----------------------------------------------------------------

// The writer's text in C form ("-1234.5", "1.5e+07"), or nothing when it holds anything but the
// sign, digits, one decimal separator and an exponent mark.
std::optional<std::string> cForm(const QString &shown, const numbers::Conventions &c)
{
    QString text = shown;
    text.replace(c.decimal, QStringLiteral("."));
    text.replace(u'E', u'e');
    static const QRegularExpression shape(
        QStringLiteral(R"(\A-?[0-9]+(\.[0-9]+)?(e[+-][0-9]{2,3})?\z)"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    return text.toStdString();
}

// --- The writer's properties ----------------------------------------------------------------

template <typename F>
void checkFixedImpl(F value, std::string_view pattern, const numbers::Conventions &c)
{
    const QString shown = numbers::showFixed(value, pattern, c);
    const QString what = QStringLiteral("value %1, pattern %2, shown \"%3\"")
                             .arg(describe(double(value)), QLatin1String(pattern), shown);
    if (!std::isfinite(value)) {
        require(shown.isEmpty(), "a value that is not finite shows nothing", what);
        return;
    }
    const auto point = pattern.find('.');
    const int wholeDigits = int(point);
    const int decimals = int(pattern.size() - point - 1);
    const auto form = cForm(shown, c);
    require(form.has_value(), "fixed text holds only sign, digits and the decimal separator", what);
    require(form->find('e') == std::string::npos, "fixed text has no exponent", what);
    const auto dot = form->find('.');
    require(dot != std::string::npos && int(form->size() - dot - 1) == decimals,
            "fixed text has exactly the pattern's decimals", what);
    require(int(dot) - (form->front() == '-') >= wholeDigits,
            "fixed text has at least the pattern's whole digits", what);

    const Exact shownValue = exactFrom(*form);
    require(!(shownValue.digits.empty() && shownValue.negative), "no minus zero", what);

    std::array<char, 400> buffer{};
    const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                 std::chars_format::fixed);
    const Exact shortest =
        exactFrom(std::string_view(buffer.data(), std::size_t(r.ptr - buffer.data())));
    const int distance = compareToHalfUnit(shownValue, shortest, -decimals);
    require(distance <= 0, "fixed text within half a unit of the shortest decimal text", what);
    if (distance == 0)
        require(compareMagnitudes(scaled(shownValue, 1100), scaled(shortest, 1100)) > 0,
                "a half rounds away from zero", what);
    if (!shownValue.digits.empty() && !shortest.digits.empty())
        require(shownValue.negative == shortest.negative, "fixed text keeps the sign", what);

    const auto back = numbers::readSingle(shown, c);
    if (std::abs(double(value)) > double(std::numeric_limits<float>::max())) {
        require(back || back.error == numbers::ReadError::OutOfRange,
                "fixed text of a large value reads as a number beyond the float range", what);
        return;
    }
    require(bool(back), "fixed text reads back", what);
    const long double v = value, w = *back.value;
    const long double ulp = std::nextafter(std::max(std::abs(float(value)), std::abs(*back.value)),
                                           std::numeric_limits<float>::infinity()) -
                            std::max(std::abs(float(value)), std::abs(*back.value));
    const long double tolerance = 0.5L * std::pow(10.0L, -decimals) * (1 + 1e-12L) + ulp;
    require(std::abs(w - v) <= tolerance,
            "fixed text reads back within half a unit of its last digit", what);
}

// The plain conversion: at most `precision` significant digits, no trailing zeros, an exponent
// exactly where the magnitude is 10^precision or more or below 10^-4, the value within half a
// unit of its last significant digit; and where the shortest text of the value has no more
// digits than the precision, the text reads back to the very same value.
template <typename F> void checkPlainImpl(F value, const numbers::Conventions &c)
{
    constexpr int precision = std::is_same_v<F, float> ? 7 : 15;
    const QString shown = numbers::showPlain(value, c);
    const QString what =
        QStringLiteral("value %1, shown \"%2\"").arg(describe(double(value)), shown);
    if (!std::isfinite(value)) {
        require(shown.isEmpty(), "a value that is not finite shows nothing", what);
        return;
    }
    const auto form = cForm(shown, c);
    require(form.has_value(), "plain text holds only sign, digits, separator and exponent", what);
    require(shown != u"-0", "no minus zero", what);
    const auto e = form->find('e');
    const std::string mantissa = form->substr(0, e);
    const auto dot = mantissa.find('.');
    if (dot != std::string::npos)
        require(mantissa.back() != '0', "plain text has no trailing zeros", what);

    const Exact shownValue = exactFrom(*form);
    require(!(shownValue.digits.empty() && shownValue.negative), "no minus zero", what);
    if (shownValue.digits.empty()) {
        require(value == 0, "only zero shows as zero", what);
        return;
    }
    // The exponent of the leading digit, and the count of significant digits.
    const int leading = int(shownValue.digits.size()) - 1 - shownValue.scale;
    std::string significant = shownValue.digits;
    significant.erase(significant.find_last_not_of('0') + 1);
    require(int(significant.size()) <= precision, "plain text has at most its precision", what);
    const bool exponent = e != std::string::npos;
    require(exponent == (leading >= precision || leading < -4),
            "plain text takes an exponent exactly beyond its range", what);
    if (exponent)
        require(mantissa.size() >= 1 && mantissa[mantissa.front() == '-'] != '0',
                "exponent form starts with a non-zero digit", what);
    require(compareToHalfUnit(shownValue, exactOf(value), leading - precision + 1) <= 0,
            "plain text within half a unit of its last digit", what);

    std::array<char, 64> buffer{};
    const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    const Exact shortest =
        exactFrom(std::string_view(buffer.data(), std::size_t(r.ptr - buffer.data())));
    std::string shortestDigits = shortest.digits;
    shortestDigits.erase(shortestDigits.find_last_not_of('0') + 1);
    if (int(shortestDigits.size()) > precision)
        return;
    F again = 0;
    std::from_chars(form->data(), form->data() + form->size(), again);
    require(again == value, "plain text keeps every digit of a short value", what);
    if constexpr (std::is_same_v<F, float>) {
        if (!exponent) {
            const auto back = numbers::readSingle(shown, c);
            require(back && *back.value == value, "plain text of a float reads back to it", what);
        }
    }
}

} // namespace

void checkFixed(float value, std::string_view pattern, const numbers::Conventions &c)
{
    checkFixedImpl(value, pattern, c);
}

void checkFixed(double value, std::string_view pattern, const numbers::Conventions &c)
{
    checkFixedImpl(value, pattern, c);
}

void checkPlain(float value, const numbers::Conventions &c)
{
    checkPlainImpl(value, c);
}

void checkPlain(double value, const numbers::Conventions &c)
{
    checkPlainImpl(value, c);
}

} // namespace fuzzing
