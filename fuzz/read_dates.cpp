// Fuzz target: the date reader. Every date it accepts must exist, with a time of day inside the
// day, and must read back from its own dd/mm/yyyy hh:mm:ss rendering as the same moment; a date
// whose year depends on the day it is read (a two-digit year) lies on that day or in the century
// before it, never after; every refusal must say why in words and name only a day, month or time
// that really does not exist.

#include "common/dates.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <variant>

namespace {

// Two days a century apart on which every text is read: a two-digit year gives dates a century
// apart, a four-digit one the same date.
const QDate today(2026, 12, 21);
const QDate centuryLater(2126, 12, 21);

[[noreturn]] void fail(const char *what, const QString &text)
{
    std::fprintf(stderr, "\nPROPERTY VIOLATED: %s\n  text \"%s\"\n", what, qUtf8Printable(text));
    std::abort();
}

void require(bool holds, const char *what, const QString &text)
{
    if (!holds)
        fail(what, text);
}

QString rendered(QDate date)
{
    return QString::asprintf("%02d/%02d/%04d", date.day(), date.month(), date.year());
}

void checkAccepted(const dates::DateTime &when, const QString &text)
{
    require(when.date.isValid(), "an accepted date exists", text);
    require(when.date.year() >= 1 && when.date.year() <= 9999, "the year has four digits", text);
    require(when.dayFraction >= 0.0 && when.dayFraction < 1.0, "the time lies inside the day",
            text);
    const double seconds = when.dayFraction * 86400.0;
    const int whole = int(std::lround(seconds));
    require(std::abs(seconds - whole) < 1e-6, "the time is a whole number of seconds", text);

    const auto dateOnly = dates::readDate(rendered(when.date), today);
    require(std::holds_alternative<dates::DateTime>(dateOnly), "its rendering reads back", text);
    require(std::get<dates::DateTime>(dateOnly).date == when.date &&
                std::get<dates::DateTime>(dateOnly).dayFraction == 0.0,
            "its rendering reads back as the same date", text);

    const QString withTime =
        rendered(when.date) +
        QString::asprintf(" %02d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
    const auto moment = dates::readDate(withTime, today);
    require(std::holds_alternative<dates::DateTime>(moment),
            "its rendering with the time reads back", text);
    require(dates::dayCount(std::get<dates::DateTime>(moment)) == dates::dayCount(when),
            "its rendering with the time reads back as the same moment", text);
}

// The same text read a century later: the same date, or, for a two-digit year, the date a
// century later, each on its day of reading or in the century before it. Only a leap day can
// exist in one century and not in the other.
void checkCentury(const dates::DateTime &when, const dates::DateReading &later, const QString &text)
{
    const auto *then = std::get_if<dates::DateTime>(&later);
    if (!then) {
        require(when.date.month() == 2 && when.date.day() == 29,
                "a date read one day is read a century later too", text);
        return;
    }
    // Only a year typed whole gives a date to come.
    require(when.date <= today ||
                text.contains(QString::number(when.date.year()).rightJustified(4, u'0')),
            "a date after the day of reading has its year in four digits", text);
    require(then->dayFraction == when.dayFraction, "the time does not depend on the day", text);
    if (then->date == when.date)
        return;
    require(then->date == when.date.addYears(100),
            "a year that depends on the day moves by a century with it", text);
    require(when.date <= today && when.date > today.addYears(-100) && then->date <= centuryLater &&
                then->date > centuryLater.addYears(-100),
            "a two-digit year gives a date on the day of reading or in the century before", text);
}

void checkRefused(const dates::DateError &error, const QString &text)
{
    using Kind = dates::DateError::Kind;
    switch (error.kind) {
    case Kind::NotADate:
        break;
    case Kind::NoSuchDay:
        require(error.month >= 1 && error.month <= 12 && error.year >= 1 &&
                    !QDate(error.year, error.month, error.day).isValid(),
                "a day refused as missing does not exist in a real month", text);
        break;
    case Kind::NoSuchMonth:
        require(error.month < 1 || error.month > 12, "a month refused as missing is not 1 to 12",
                text);
        break;
    case Kind::NoSuchYear:
        require(error.year == 0, "only the year 0 is refused as missing", text);
        break;
    case Kind::NoSuchTime:
        require(QDate(error.year, error.month, error.day).isValid() &&
                    (error.hour > 23 || error.minute > 59 || error.second > 59),
                "a time refused as missing is outside the day, on a real date", text);
        break;
    }
    const QString why = dates::explain(error);
    require(!why.isEmpty(), "a refusal says why", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const dates::DateReading reading = dates::readDate(text, today);
    if (const auto *when = std::get_if<dates::DateTime>(&reading)) {
        checkAccepted(*when, text);
        checkCentury(*when, dates::readDate(text, centuryLater), text);
    } else
        checkRefused(std::get<dates::DateError>(reading), text);
    return 0;
}
