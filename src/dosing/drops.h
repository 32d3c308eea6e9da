#pragma once

#include "common/numbers.h"
#include "dosing/rates.h"

#include <QString>

#include <optional>

namespace dosing {

// Drops per millilitre of the giving set.
inline constexpr float dropsPerMillilitre = 20.0f;

// Drops per minute to millilitres per hour: q × 60 ÷ 20, the product and the quotient in
// extended precision, rounded once to single precision. Nothing when the result is beyond the
// single-precision range.
std::optional<float> dropsToMillilitres(float dropsPerMinute);

// The whole message for a quantity of drops per minute, in the field named `quantityName`,
// whose millilitres per hour dropsToMillilitres cannot hold; shown with the conventions `c`.
QString explainMillilitresBeyondRange(float dropsPerMinute, const QString &quantityName,
                                      const numbers::Conventions &c);

// Millilitres per hour to drops per minute: q × 20 ÷ 60, rounded once as above. A third of a
// float always fits in a float.
float millilitresToDrops(float millilitresPerHour);

} // namespace dosing
