#include "scores/scoredentry.h"

namespace scores {

std::optional<qint16> pointsOf(std::span<const ScoredEntry> entries, QStringView text)
{
    for (const ScoredEntry &entry : entries)
        if (entry.text == text)
            return entry.points;
    return std::nullopt;
}

} // namespace scores
