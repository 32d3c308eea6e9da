#include "scores/rts.h"

namespace scores {

std::optional<qint16> codedValue(const BandTable &table, QStringView text)
{
    return pointsOf(table, text);
}

std::optional<qint16> revisedTraumaScore(QStringView gcs, QStringView systolic,
                                         QStringView respiratory)
{
    const std::optional<qint16> g = codedValue(gcsBands, gcs);
    const std::optional<qint16> s = codedValue(systolicBands, systolic);
    const std::optional<qint16> r = codedValue(respiratoryBands, respiratory);
    if (!g || !s || !r)
        return std::nullopt;
    // At most 4 + 4 + 4: the sum cannot leave the 16-bit range.
    return qint16(*g + *s + *r);
}

} // namespace scores
