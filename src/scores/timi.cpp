#include "scores/timi.h"

namespace scores {

namespace {

qint16 points(bool ticked, qint16 value)
{
    return ticked ? value : qint16(0);
}

} // namespace

qint16 stemiScore(const StemiFactors &f)
{
    return qint16(points(f.age75OrMore, 3) + points(f.age65To74, 2) +
                  points(f.diabetesHypertensionAngina, 1) + points(f.systolicBelow100, 3) +
                  points(f.heartRateAbove100, 2) + points(f.killipIIToIV, 2) +
                  points(f.weightBelow67, 1) + points(f.anteriorStOrLbbb, 1) +
                  points(f.latencyAbove4h, 1));
}

qint16 nstemiScore(const NstemiFactors &f)
{
    return qint16(points(f.age65OrMore, 1) + points(f.threeRiskFactors, 1) +
                  points(f.knownStenosis50, 1) + points(f.aspirinLastWeek, 1) +
                  points(f.severeAngina24h, 1) + points(f.enzymeRise, 1) +
                  points(f.stDepression, 1));
}

Risk stemiRisk(qint16 score)
{
    switch (score) {
    case 0:
        return 0.8;
    case 1:
        return 1.6;
    case 2:
        return 2.2;
    case 3:
        return 4.4;
    case 4:
        return 7.3;
    case 5:
        return qint16(12);
    case 6:
        return qint16(16);
    case 7:
        return qint16(23);
    case 8:
        return qint16(27);
    default:
        // A score is never negative; 9 and above.
        return qint16(36);
    }
}

Risk nstemiRisk(qint16 score)
{
    if (score <= 2)
        return qint16(3);
    switch (score) {
    case 3:
        return qint16(5);
    case 4:
        return qint16(7);
    case 5:
        return qint16(12);
    default:
        return qint16(19);
    }
}

std::variant<TimiScores, AgeConflict> timiScores(const StemiFactors &stemi,
                                                 const NstemiFactors &nstemi)
{
    if (stemi.age75OrMore && stemi.age65To74)
        return AgeConflict{};
    const qint16 s = stemiScore(stemi);
    const qint16 n = nstemiScore(nstemi);
    return TimiScores{s, stemiRisk(s), n, nstemiRisk(n)};
}

} // namespace scores
