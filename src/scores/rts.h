#pragma once

#include "scores/scoredentry.h"

#include <QStringView>
#include <QtGlobal>

#include <array>
#include <optional>

namespace scores {

// The bands of each list, in the order the list shows them, each with its coded value.
using BandTable = std::array<ScoredEntry, 5>;

inline constexpr BandTable gcsBands{{
    {u"13-15", 4},
    {u"9-12", 3},
    {u"6-8", 2},
    {u"4-5", 1},
    {u"3", 0},
}};

// Systolic blood pressure, mmHg.
inline constexpr BandTable systolicBands{{
    {u">89", 4},
    {u"76-89", 3},
    {u"50-75", 2},
    {u"1-49", 1},
    {u"0", 0},
}};

// Respiratory rate, breaths per minute.
inline constexpr BandTable respiratoryBands{{
    {u"10-29", 4},
    {u">29", 3},
    {u"6-9", 2},
    {u"1-5", 1},
    {u"0", 0},
}};

// The coded value of `text` in `table`, by the rule of pointsOf: none for any other text.
std::optional<qint16> codedValue(const BandTable &table, QStringView text);

// The coded, unweighted Revised Trauma Score, 0 to 12: the sum of the three coded values, only
// when all three texts are bands of their lists; none while any list holds another text.
std::optional<qint16> revisedTraumaScore(QStringView gcs, QStringView systolic,
                                         QStringView respiratory);

} // namespace scores
