#include "scores/rts.h"

namespace scores {

qint16 codedValue(const BandTable &table, std::u16string_view text)
{
    for (const Band &band : table) {
        if (band.entry == text)
            return band.value;
    }
    return 0;
}

qint16 revisedTraumaScore(std::u16string_view gcs, std::u16string_view systolic,
                          std::u16string_view respiratory)
{
    // At most 4 + 4 + 4: the sum cannot leave the 16-bit range.
    return qint16(codedValue(gcsBands, gcs) + codedValue(systolicBands, systolic) +
                  codedValue(respiratoryBands, respiratory));
}

} // namespace scores
