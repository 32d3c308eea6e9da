#include "dosing/drops.h"

#include "common/clauses.h"

#include <cmath>

namespace dosing {

std::optional<float> dropsToMillilitres(float dropsPerMinute)
{
    const long double exact =
        static_cast<long double>(dropsPerMinute) * minutesPerHour / dropsPerMillilitre;
    const float rate = static_cast<float>(exact);
    if (std::isinf(rate))
        return std::nullopt;
    return rate;
}

QString explainMillilitresBeyondRange(float dropsPerMinute, const QString &quantityName,
                                      const numbers::Conventions &c)
{
    return clauses::impossible(
        QStringLiteral("convertire"),
        clauses::worthBeyondSingle(
            QStringLiteral("la velocità in ml/ora %1 × 60 ÷ 20").arg(clauses::field(quantityName)),
            QStringLiteral("%1 × 60 ÷ 20").arg(numbers::showPlain(dropsPerMinute, c))));
}

float millilitresToDrops(float millilitresPerHour)
{
    const long double exact =
        static_cast<long double>(millilitresPerHour) * dropsPerMillilitre / minutesPerHour;
    return static_cast<float>(exact);
}

} // namespace dosing
