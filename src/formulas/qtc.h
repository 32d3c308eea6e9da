#pragma once

#include "common/numbers.h"

#include <QString>

#include <variant>

namespace formulas {

// Why Bazett's formula could not be applied to the intervals given.
enum class QtcError {
    ZeroRr,     // the root of an R-R of 0 is 0: a division by zero
    NegativeRr, // a negative R-R has no real square root
    OutOfRange, // the quotient does not fit in single precision
};

// Bazett's corrected QT: QT / RR^(1/2). The exponent is 1/2 in single precision; the power and
// the quotient are taken in double precision and the quotient is stored in single precision.
// The intervals are in any one unit (seconds as a rule); no plausibility check is made.
std::variant<float, QtcError> correctedQt(float qt, float rr);

// The labels of the two interval fields, to name them in a message.
struct QtcFieldNames
{
    QString qt;
    QString rr;
};

// The whole message for an error of correctedQt on `rr`, shown with the conventions `c`.
QString explain(QtcError error, float rr, const QtcFieldNames &names,
                const numbers::Conventions &c);

} // namespace formulas

// The QT interval corrected by four formulas, in whole milliseconds, beside the heart rate the
// R-R interval gives, and the thresholds they are read against. Both intervals are in seconds.
// The arithmetic is in double precision on the values as read.
namespace formulas::qtc {

// The formulas, each with its paper:
// - Bazett: QT / RR^(1/2) (Bazett HC, "An analysis of the time-relations of electrocardiograms",
//   Heart 1920;7:353-370);
// - Fridericia: QT / RR^(1/3) (Fridericia LS, "Die Systolendauer im Elektrokardiogramm bei
//   normalen Menschen und bei Herzkranken", Acta Med Scand 1920;53:469-486);
// - Framingham: QT + 0,154 s × (1 − RR) (Sagie A et al., "An improved method for adjusting the
//   QT interval for heart rate (the Framingham Heart Study)", Am J Cardiol 1992;70:797-801);
// - Hodges: QT + 1,75 ms × (HR − 60), HR in beats per minute (Hodges M et al., "Bazett's QT
//   correction reviewed: evidence that a linear QT correction for heart rate is better",
//   J Am Coll Cardiol 1983;1:694).
enum class Formula { Bazett, Fridericia, Framingham, Hodges };
inline constexpr Formula allFormulas[] = {Formula::Bazett, Formula::Fridericia,
                                          Formula::Framingham, Formula::Hodges};
QString name(Formula formula);

// The heart rate of an R-R interval, in beats per minute: 60 / RR.
double heartRate(double rrSeconds);
// The QT corrected by `formula`, in milliseconds; RR is positive.
double correctedMs(Formula formula, double qtSeconds, double rrSeconds);

// The figures as the window shows them, each rounded to a whole number with halves away from
// zero: the heart rate in b/min and the corrected QT in ms, in the order of allFormulas.
struct Corrections
{
    double rate;
    double ms[4];
};
Corrections corrections(double qtSeconds, double rrSeconds);

// Whom the thresholds are for.
enum class Sex { Male, Female, NotGiven };

// A QTc of this many ms or more is prolonged: 450 ms for men, 460 ms for women (Rautaharju PM
// et al., AHA/ACCF/HRS recommendations for the standardization and interpretation of the
// electrocardiogram, part IV, Circulation 2009;119:e241-e250; the limits Drew BJ et al.,
// "Prevention of torsade de pointes in hospital settings", Circulation 2010;121:1047-1060,
// apply). Where the sex is not given, the lower, men's limit is the one that misses no one.
int prolongedFrom(Sex sex);
// Above this many ms the risk of torsade de pointes is high, for either sex (Drew et al. 2010).
inline constexpr int highRiskAbove = 500;
// Bazett's formula over-corrects above this rate and under-corrects below the next (b/min):
// AHA/ACCF/HRS 2009 (Rautaharju et al., above), which advises a linear correction; Andršová I
// et al. 2021 conclude that Bazett's formula should no longer be used. The Fridericia,
// Framingham and Hodges figures are the ones to read there.
inline constexpr int bazettFastAbove = 100;
inline constexpr int bazettSlowBelow = 60;

// The line in words under the figures: which formulas give a QTc above 500 ms or prolonged for
// `sex` (or that none does), and, at a rate above 100 or below 60 b/min, that Bazett's figure
// over- or under-estimates and the others are to be read.
QString thresholdLine(const Corrections &c, Sex sex);

} // namespace formulas::qtc
