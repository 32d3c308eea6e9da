#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>
#include <span>

namespace scores {

// One entry of a scored list: the fixed text the list shows and the points it stands for.
// Fixed texts are QStringView: a constant with its length, compared with a list's QString as it
// stands and turned into one by toString().
struct ScoredEntry
{
    QStringView text;
    qint16 points;
};

// The points of the first entry whose text equals `text`, whole and case-sensitive, blanks
// included; none for any other text, the empty one included: a text that is no entry scores
// nothing, and no total can be made from it.
std::optional<qint16> pointsOf(std::span<const ScoredEntry> entries, QStringView text);

} // namespace scores
