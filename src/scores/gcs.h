#pragma once

#include "scores/scoredentry.h"

#include <QStringView>
#include <QtGlobal>

#include <span>

namespace scores {

// The three responses of the Glasgow Coma Scale, each scored from a list of its own.
enum class GlasgowResponse { Eye, Verbal, Motor };

// The entries of one response's list, in list order (best first), with their points.
std::span<const ScoredEntry> glasgowEntries(GlasgowResponse response);

// The points of `text` in the list of `response`, by the rule of pointsOf: 0 for a text that is
// not one of its entries.
qint16 glasgowPoints(GlasgowResponse response, QStringView text);

// The total: eye + verbal + motor points, 3 to 15 for three entries, down to 0.
qint16 glasgowScore(QStringView eye, QStringView verbal, QStringView motor);

} // namespace scores
