#pragma once

#include <QStringView>
#include <QtGlobal>

#include <span>

namespace scores {

// The three responses of the Glasgow Coma Scale, each scored from a list of its own.
enum class GlasgowResponse { Eye, Verbal, Motor };

struct GlasgowEntry
{
    QStringView text;
    qint16 points;
};

// The entries of one response's list, in list order (best first), with their points.
std::span<const GlasgowEntry> glasgowEntries(GlasgowResponse response);

// The points of `text` for `response`: those of the entry equal to it (whole, case-sensitive,
// blanks included), 0 for any other text, the empty one included.
qint16 glasgowPoints(GlasgowResponse response, QStringView text);

// The total: eye + verbal + motor points, 3 to 15 for three entries, down to 0.
qint16 glasgowScore(QStringView eye, QStringView verbal, QStringView motor);

} // namespace scores
