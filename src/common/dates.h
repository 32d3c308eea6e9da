#pragma once

// Reading a date as the user types it: day, month and year in that order, with an optional time
// of day. A pure function of the text, with no widgets and no locale lookups, so that any text
// can be fed to it.

#include <QDate>
#include <QString>
#include <QStringView>

#include <variant>

namespace dates {

// A date with the time of day as a fraction of a day, 0 <= dayFraction < 1.
struct DateTime
{
    QDate date;
    double dayFraction = 0.0;
};

// Why a text is not a date.
struct DateError
{
    enum class Kind {
        NotADate,    // not day, month and year in any accepted shape
        NoSuchDay,   // `day` does not exist in `month` of `year` (31/02, 29/02 of a common year,
                     // day 0)
        NoSuchMonth, // `month` is not 1 to 12
        NoSuchYear,  // the year 0000
        NoSuchTime,  // the time of day `hour`:`minute`:`second` does not exist
    } kind = Kind::NotADate;
    int day = 0;
    int month = 0;
    int year = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool withSeconds = false; // the time was typed with its seconds
};

using DateReading = std::variant<DateTime, DateError>;

// Reads `text` as a date:
// - blanks around the whole text are ignored;
// - the day (1 or 2 digits), the month and the year, in that order, separated by "/", "-" or
//   "." (blanks allowed around them) or by blanks alone;
// - the month as a number (1 or 2 digits), an Italian month name or its first three letters, in
//   any capitals ("3 marzo 1990", "03-MAR-90");
// - the year in four digits, or in two: then the latest year ending in those digits that puts
//   the date on `today` or before it (on 21/12/2026, "25" is 2025, "29" is 1929 and "26" is
//   2026 up to 21 December, 1926 after it): a two-digit year never gives a date to come;
// - optionally, after blanks, a time of day hh:mm or hh:mm:ss (hours in 1 or 2 digits, 0 to 23;
//   minutes and seconds in 2 digits, 0 to 59), which becomes the fraction of the day.
// A day or a month that does not exist makes the text no date: day and month are never swapped.
DateReading readDate(QStringView text, QDate today);

// The year a date `day`/`month`/`twoDigits` is read in on `today`, by the rule above.
int fullYear(int twoDigits, int month, int day, QDate today);

// The date as a count of days from a fixed origin (the Julian day), the time as its fraction, so
// that the difference of two counts is their distance in days.
double dayCount(const DateTime &when);
double dayCount(QDate date);

// Why the text is not a date, as a short Italian clause fit to follow "non è una data".
QString explain(const DateError &error);

} // namespace dates
