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

namespace {

// The `months`-th monthly anniversary of `birth`.
QDate anniversary(QDate birth, int months)
{
    const int index = birth.month() - 1 + months;
    const QDate first(birth.year() + index / 12, index % 12 + 1, 1);
    if (birth.day() <= first.daysInMonth())
        return first.addDays(birth.day() - 1);
    return first.addMonths(1);
}

} // namespace

CompletedAge completedAge(QDate birth, QDate today)
{
    int months = (today.year() - birth.year()) * 12 + today.month() - birth.month();
    if (months > 0 && anniversary(birth, months) > today)
        --months;
    if (months < 0)
        months = 0;
    return {months / 12, months % 12, int(anniversary(birth, months).daysTo(today))};
}

QString showCompleted(const CompletedAge &age)
{
    const auto counted = [](int n, const char *one, const char *many) {
        return QString::number(n) + u' ' + QString::fromUtf8(n == 1 ? one : many);
    };
    return counted(age.years, "anno", "anni") + QStringLiteral(", ") +
           counted(age.months, "mese", "mesi") + QStringLiteral(" e ") +
           counted(age.days, "giorno", "giorni");
}

} // namespace formulas
