#include "formulas/age.h"

namespace formulas {

Age ageFrom(double birth, double today)
{
    const float days = float(today - birth);
    const float years = days / 365.0f;
    // From the day distance itself, not from the years rounded for display: a newborn's age in
    // months must not be lost in the rounding of its age in years.
    const float months = days * 12.0f / 365.0f;
    return {days, years, months};
}

} // namespace formulas
