#pragma once

#include <QDate>
#include <QString>

namespace formulas {

// An age as a plain count of days: the year is always 365 days, with no leap days.
struct Age
{
    float days;   // today − date of birth, negative for a date after today
    float years;  // days ÷ 365
    float months; // days × 12 ÷ 365
};

// The age on the day `today` of someone born at `birth`, both day counts (a time of day as a
// fraction). The distance is taken in double precision, then held in single precision, as are
// the years and the months computed from it.
Age ageFrom(double birth, double today);

// The age in completed years, months and days, as a registry office counts it: the whole
// months from the birth to `today` (the years are twelve of them), then the days since the last
// monthly anniversary. An anniversary on a day its month does not have (a birth on 29 February
// in a common year, on the 31st in a month of 30 days) falls on the first day of the next month:
// the rule of New Zealand's Age of Majority Act 1970, section 4, for 29 February (the Italian
// civil code, art. 2963, would take the last day of the month for a term). `birth` is not after
// `today`.
struct CompletedAge
{
    int years;
    int months;
    int days;
};
CompletedAge completedAge(QDate birth, QDate today);

// "74 anni, 11 mesi e 9 giorni", "1 anno, 1 mese e 1 giorno".
QString showCompleted(const CompletedAge &age);

} // namespace formulas
