#pragma once

#include <QtGlobal>

#include <variant>

namespace scores {

// The STEMI risk factors, one flag per check box.
struct StemiFactors
{
    bool age75OrMore = false;                // 3 points
    bool age65To74 = false;                  // 2 points
    bool diabetesHypertensionAngina = false; // 1
    bool systolicBelow100 = false;           // 3
    bool heartRateAbove100 = false;          // 2
    bool killipIIToIV = false;               // 2
    bool weightBelow67 = false;              // 1
    bool anteriorStOrLbbb = false;           // 1
    bool latencyAbove4h = false;             // 1
};

// The NSTEMI / unstable angina risk factors: one point each.
struct NstemiFactors
{
    bool age65OrMore = false;
    bool threeRiskFactors = false;
    bool knownStenosis50 = false;
    bool aspirinLastWeek = false;
    bool severeAngina24h = false;
    bool enzymeRise = false;
    bool stDepression = false;
};

// A risk in percent as the tables give it: a value with one decimal (0.8) in double precision,
// a whole one (12) as a 16-bit integer.
using Risk = std::variant<double, qint16>;

// 0 to 14: the two age flags are never counted together (see timiScores).
qint16 stemiScore(const StemiFactors &factors);
// 0 to 7.
qint16 nstemiScore(const NstemiFactors &factors);

// Mortality risk for a STEMI score; every score from 9 up shares the top row.
Risk stemiRisk(qint16 score);
// Risk of death and/or myocardial infarction for an NSTEMI score; 0 to 2 share the bottom row,
// 6 and 7 the top one.
Risk nstemiRisk(qint16 score);

struct TimiScores
{
    qint16 stemi;
    Risk stemiRisk;
    qint16 nstemi;
    Risk nstemiRisk;
};

// Both STEMI age flags set: a patient has one age, so nothing is scored.
struct AgeConflict
{
};

// Both variants scored and their risks looked up, whichever variant is on screen.
std::variant<TimiScores, AgeConflict> timiScores(const StemiFactors &stemi,
                                                 const NstemiFactors &nstemi);

} // namespace scores
