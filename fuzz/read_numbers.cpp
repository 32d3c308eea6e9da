// Fuzz target: the number reader, to a float and to a 16-bit integer, under each set of
// conventions. Every text is judged against the reader's grammar written as a regular expression
// (so that no group separator that does not group digits in threes is ever dropped) and against
// the C library's own conversion; the two readers must agree with each other; whatever is read
// must show through the writer and read back; the decimal-separator hint is offered exactly
// where it should be; and whatever is read is judged against every range so that a value outside
// a usual range never reaches a result unasked, nor one outside a possible range at all.

#include "properties.h"

#include "common/ranges.h"

#include <QRegularExpression>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

using namespace fuzzing;
using numbers::ReadError;

namespace {

// A text that follows the grammar, taken apart: the digits on either side of the decimal
// separator with the group separators dropped.
struct Parts
{
    bool negative = false;
    std::string whole;
    std::string fraction;
};

// Sign, then the whole part: plain digits, or a first group of 1 to 3 digits not led by 0 and
// then groups of exactly three, each after one group separator; then optionally the decimal
// separator and plain digits; at least one digit in all; blanks around the whole text.
std::optional<Parts> grammar(const QString &text, std::size_t conventions)
{
    static const std::array<QRegularExpression, 3> shapes = [] {
        std::array<QRegularExpression, 3> out;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const auto &c = allConventions()[i];
            const QString whole = QStringLiteral("(?:[1-9][0-9]{0,2}(?:%1[0-9]{3})+|[0-9]+)")
                                      .arg(QRegularExpression::escape(c.group));
            out[i] = QRegularExpression(QStringLiteral("\\A([+-]?)(%1?)(?:%2([0-9]*))?\\z")
                                            .arg(whole, QRegularExpression::escape(c.decimal)));
        }
        return out;
    }();
    const auto match = shapes[conventions].match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QString &group = allConventions()[conventions].group;
    Parts p;
    p.negative = match.captured(1) == u"-";
    p.whole = match.captured(2).remove(group).toStdString();
    p.fraction = match.captured(3).remove(group).toStdString();
    if (p.whole.empty() && p.fraction.empty())
        return std::nullopt;
    return p;
}

bool hasNonZeroDigit(const Parts &p)
{
    return (p.whole + p.fraction).find_first_not_of('0') != std::string::npos;
}

bool sameFloat(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A value read from a field, judged as every quantity in turn: alone, confirmed, and beside a
// usual value of another field read before it. Outside the usual range the computation asks
// (and names the value in its line) unless the value is confirmed; outside the possible range
// it refuses, confirmed or not; inside, it shows its result.
void checkJudged(double value, const QString &shown, const QString &what)
{
    using ranges::Decision;
    using ranges::Verdict;
    const numbers::Conventions &c = allConventions()[0];
    for (const ranges::Row &row : ranges::table()) {
        const Verdict verdict = ranges::judge(row.quantity, value);
        // At the single precision a field reads the value in, each bound rounded to it: the
        // text of a bound is inside its range.
        const float v = float(value);
        const bool possible = v >= float(row.possible.low) && v <= float(row.possible.high);
        const bool usual = v >= float(row.usual.low) && v <= float(row.usual.high);
        const QString where = what + QStringLiteral(" as ") + row.what.toString();
        require(verdict == (!possible ? Verdict::Impossible
                            : usual   ? Verdict::Usual
                                      : Verdict::Unusual),
                "judged by the bounds of its row", where);
        for (const bool confirmed : {false, true}) {
            const ranges::Judged alone[] = {{verdict, confirmed}};
            const ranges::Judged after[] = {{Verdict::Usual, false}, {verdict, confirmed}};
            for (const auto judged :
                 {std::span<const ranges::Judged>(alone), std::span<const ranges::Judged>(after)}) {
                const Decision d = ranges::decide(judged);
                const std::size_t at = judged.size() - 1;
                switch (verdict) {
                case Verdict::Impossible:
                    require(d.step == Decision::Step::Refuse && d.refused == at,
                            "an impossible value is refused, never shown", where);
                    break;
                case Verdict::Unusual:
                    require(confirmed ? d.step == Decision::Step::Show
                                      : d.step == Decision::Step::Ask &&
                                            d.asked == std::vector<std::size_t>{at},
                            "an unusual value is asked about before any result, once", where);
                    break;
                case Verdict::Usual:
                    require(d.step == Decision::Step::Show && d.asked.empty(),
                            "a usual value is shown unasked", where);
                    break;
                }
            }
        }
        if (verdict == Verdict::Unusual) {
            const QString line =
                ranges::unusualValue(QStringLiteral("Campo"), row.quantity, shown, c);
            require(line.contains(QStringLiteral(" ") + shown + QStringLiteral(":")) ||
                        line.contains(QStringLiteral(" ") + shown + QStringLiteral(" ")),
                    "the question quotes the value", where + QStringLiteral(": ") + line);
        }
    }
}

void checkSingle(const QString &text, std::size_t ci, const std::optional<Parts> &parts)
{
    const auto &c = allConventions()[ci];
    const auto r = numbers::readSingle(text, c);
    const QString what = QStringLiteral("text \"%1\" (conventions %2)").arg(text).arg(ci);
    if (!parts) {
        require(!r && r.error == ReadError::NotANumber, "outside the grammar is not a number",
                what);
        return;
    }
    const std::string plain = (parts->negative ? "-" : "") +
                              (parts->whole.empty() ? "0" : parts->whole) + "." + parts->fraction;
    const float expected = std::strtof(plain.c_str(), nullptr);
    if (std::isinf(expected) || (expected == 0 && hasNonZeroDigit(*parts))) {
        require(!r && r.error == ReadError::OutOfRange, "beyond the float range is out of range",
                what);
        return;
    }
    require(bool(r), "a number within the float range is read", what);
    require(
        sameFloat(*r.value, expected), "read as the nearest float",
        what + QStringLiteral(": read %1, nearest %2").arg(describe(*r.value), describe(expected)));
    checkPlain(*r.value, c);
    for (const auto pattern : fixedPatterns)
        checkFixed(*r.value, pattern, c);
    checkJudged(double(*r.value), numbers::showPlain(*r.value, allConventions()[0]), what);
}

// The exact value rounded half to even, worked out on whole numbers: nothing when the magnitude
// is far beyond 16 bits.
std::optional<long long> nearestWhole(const Parts &p)
{
    const auto first = p.whole.find_first_not_of('0');
    const std::string whole = first == std::string::npos ? std::string() : p.whole.substr(first);
    if (whole.size() > 7)
        return std::nullopt;
    constexpr long long billion = 1000000000;
    std::string nine = p.fraction.substr(0, 9);
    nine.append(9 - nine.size(), '0');
    const bool more =
        p.fraction.size() > 9 && p.fraction.find_first_not_of('0', 9) != std::string::npos;
    const long long scaledValue =
        (whole.empty() ? 0 : std::stoll(whole)) * billion + std::stoll(nine);
    long long n = scaledValue / billion;
    const long long rest = scaledValue % billion;
    if (rest > billion / 2 || (rest == billion / 2 && (more || n % 2 == 1)))
        ++n;
    return p.negative ? -n : n;
}

// Whether rounding to a float may have carried a value across a half: within one unit in the
// last place of a whole number and a half.
bool nearHalf(float value)
{
    const double half = std::floor(double(value)) + 0.5;
    const double ulp = double(std::nextafter(std::abs(value), INFINITY)) - std::abs(value);
    return std::abs(double(value) - half) <= ulp;
}

void checkInt16(const QString &text, std::size_t ci, const std::optional<Parts> &parts)
{
    const auto &c = allConventions()[ci];
    const auto r = numbers::readInt16(text, c);
    const QString what = QStringLiteral("text \"%1\" (conventions %2)").arg(text).arg(ci);
    if (!parts) {
        require(!r && r.error == ReadError::NotANumber, "outside the grammar is not a number",
                what);
        return;
    }
    const auto n = nearestWhole(*parts);
    const auto f = numbers::readSingle(text, c);
    if (!n || *n < -32768 || *n > 32767) {
        require(!r && r.error == ReadError::OutOfRange, "beyond 16 bits is out of range", what);
        if (f && !nearHalf(*f.value))
            require(!numbers::toInt16(*f.value), "the float reading is beyond 16 bits too",
                    what + QStringLiteral(": float %1").arg(describe(*f.value)));
        return;
    }
    require(r && *r.value == *n, "read as the nearest whole number, halves to even",
            what + QStringLiteral(": read %1, nearest %2")
                       .arg(r ? QString::number(*r.value) : QStringLiteral("nothing"))
                       .arg(*n));
    const QString shown = numbers::showWhole(*r.value);
    checkJudged(double(*r.value), shown, what);
    const auto back = numbers::readInt16(shown, c);
    require(back && *back.value == *r.value, "a whole number shown reads back", what);
    const auto asFloat = numbers::readSingle(shown, c);
    require(asFloat && *asFloat.value == float(*r.value), "a whole number shown reads as a float",
            what);

    // The same text read as a float rounds to the same whole number, unless the float's own
    // rounding has carried the value across a half.
    if (!f) {
        require(f.error == ReadError::OutOfRange && *r.value == 0,
                "a 16-bit value is a float too, unless too small to hold", what);
        return;
    }
    if (!nearHalf(*f.value))
        require(numbers::toInt16(*f.value) == *r.value,
                "the float reading rounds to the same whole number",
                what + QStringLiteral(": float %1").arg(describe(*f.value)));
}

// The hint for a group separator typed for the decimal one: offered only for a text that is not
// a number and holds exactly one group separator, and then it is that text, trimmed, with the
// separator replaced, and it follows the grammar.
void checkDecimalHint(const QString &text, std::size_t ci, const std::optional<Parts> &parts)
{
    const auto &c = allConventions()[ci];
    const auto meant = numbers::decimalInsteadOfGroup(text, c);
    const QString what = QStringLiteral("text \"%1\" (conventions %2)").arg(text).arg(ci);
    QString replaced = text.trimmed();
    replaced.replace(c.group, c.decimal);
    const bool expected = !parts && text.count(c.group) == 1 && grammar(replaced, ci);
    require(meant.has_value() == expected,
            "a hint exactly for a lone group separator that makes a number as a decimal one", what);
    if (meant)
        require(*meant == replaced, "the hint is the text with the decimal separator", what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (std::size_t ci = 0; ci < allConventions().size(); ++ci) {
        const auto parts = grammar(text, ci);
        checkSingle(text, ci, parts);
        checkInt16(text, ci, parts);
        checkDecimalHint(text, ci, parts);
    }
    return 0;
}
