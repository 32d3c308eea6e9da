#include "scores/rts.h"

namespace scores {

qint16 codedValue(const BandTable &table, QStringView text)
{
    return pointsOf(table, text);
}

qint16 revisedTraumaScore(QStringView gcs, QStringView systolic,
                          QStringView respiratory)
{
    // At most 4 + 4 + 4: the sum cannot leave the 16-bit range.
    return qint16(codedValue(gcsBands, gcs) + codedValue(systolicBands, systolic) +
                  codedValue(respiratoryBands, respiratory));
}

} // namespace scores
