#pragma once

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

} // namespace formulas
