// Fuzz target: the date reader. Every date it accepts must exist, with a time of day inside the
// day, and must read back from its own dd/mm/yyyy hh:mm:ss rendering as the same moment; every
// refusal must say why in words and name only a day, month or time that really does not exist.

#include "common/dates.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <variant>

namespace {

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

    const auto dateOnly = dates::readDate(rendered(when.date));
    require(std::holds_alternative<dates::DateTime>(dateOnly), "its rendering reads back", text);
    require(std::get<dates::DateTime>(dateOnly).date == when.date &&
                std::get<dates::DateTime>(dateOnly).dayFraction == 0.0,
            "its rendering reads back as the same date", text);

    const QString withTime =
        rendered(when.date) +
        QString::asprintf(" %02d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
    const auto moment = dates::readDate(withTime);
    require(std::holds_alternative<dates::DateTime>(moment),
            "its rendering with the time reads back", text);
    require(dates::dayCount(std::get<dates::DateTime>(moment)) == dates::dayCount(when),
            "its rendering with the time reads back as the same moment", text);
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
    const dates::DateReading reading = dates::readDate(text);
    if (const auto *when = std::get_if<dates::DateTime>(&reading))
        checkAccepted(*when, text);
    else
        checkRefused(std::get<dates::DateError>(reading), text);
    return 0;
}
