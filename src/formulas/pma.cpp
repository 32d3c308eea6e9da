#include "formulas/pma.h"

#include "common/clauses.h"
#include "common/numbers.h"

#include <limits>

namespace formulas {

namespace {

bool fitsInt16(long value)
{
    return value >= std::numeric_limits<qint16>::min() &&
           value <= std::numeric_limits<qint16>::max();
}

} // namespace

std::variant<qint16, PressureOverflow> meanArterialPressure(qint16 systolic, qint16 diastolic)
{
    const long doubled = 2L * diastolic;
    if (!fitsInt16(doubled))
        return PressureOverflow{PressureOverflow::Step::DoubleDiastolic, doubled};
    const long sum = doubled + systolic;
    if (!fitsInt16(sum))
        return PressureOverflow{PressureOverflow::Step::Sum, sum};
    const float mean = float(sum) / 3.0f;
    // |sum| / 3 stays well inside the 16-bit range, and a third never ties.
    return *numbers::toInt16(mean);
}

QString explain(const PressureOverflow &overflow, qint16 systolic, qint16 diastolic,
                const PressureFieldNames &names)
{
    using numbers::showWhole;
    const QString doubled = QStringLiteral("2 × %1").arg(clauses::field(names.diastolic));
    const QString doubledIs = QStringLiteral("2 × %1").arg(showWhole(diastolic));
    const QString total = QStringLiteral(" = %1").arg(showWhole(int(overflow.value)));
    const QString why =
        overflow.step == PressureOverflow::Step::DoubleDiastolic
            ? clauses::worthBeyondInt16(doubled, doubledIs + total)
            : clauses::worthBeyondInt16(
                  QStringLiteral("%1 + %2").arg(doubled, clauses::field(names.systolic)),
                  QStringLiteral("%1 + %2").arg(doubledIs, showWhole(systolic)) + total);
    return clauses::impossible(QStringLiteral("calcolare la PMA"), why);
}

} // namespace formulas
