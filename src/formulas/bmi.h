#pragma once

#include "common/numbers.h"

#include <QString>

#include <variant>

namespace formulas {

enum class Sex { Male, Female };

// WHO classes of the body mass index.
enum class WeightCategory { Underweight, Normal, Overweight, Obesity, SevereObesity };

struct BodyMeasures
{
    float bmi;     // kg/m²
    float ideal;   // kg, Lorenz
    float surface; // m², Mosteller
    WeightCategory category;
};

// Why the measures could not be computed from the weight and the height given.
enum class BodyMeasuresFailure {
    NegativeProduct, // height × weight below zero: the body surface has no square root
    ZeroHeight,      // the body mass index divides by the square of the height
    BmiOutOfRange,   // the body mass index is beyond the single-precision range
    IdealOutOfRange, // the ideal weight is beyond the single-precision range
};

// Weight in kg and height in m, both single precision. Every step is computed in double
// precision and each result is stored in single precision:
//   body surface  S = sqrt(h × w / 3600) × 10
//   BMI           B = w / h²
//   ideal weight  I = (H − 100) − (H − 150) / 4, less 3.5 for a woman, with H = h × 100
// The steps are taken in this order, so the first one that cannot be carried out is reported.
std::variant<BodyMeasures, BodyMeasuresFailure> bodyMeasures(float weight, float height, Sex sex);

// The category of the BMI as it is shown with two decimals, each lower bound inclusive: below
// 18,50 underweight, below 25,00 normal, below 30,00 overweight, below 40,00 obesity, from 40,00
// severe obesity.
WeightCategory weightCategory(float bmi);

// The labels of the weight and height fields, to name them in a message.
struct BodyFieldNames
{
    QString weight;
    QString height;
};

// The whole message for a failure of bodyMeasures on `weight` and `height`, the values shown
// with the conventions `c`.
QString explain(BodyMeasuresFailure failure, float weight, float height,
                const BodyFieldNames &names, const numbers::Conventions &c);

// Lorentz's ideal weight (1929) was made for adults: the tables built from it start near 1,40 m
// (137-140 cm), and below about 0,9 m it gives zero or less. Below that height, or where it is
// not above zero, the formula gives no ideal weight for the patient.
inline constexpr float lorentzLowestHeight = 1.40f;
bool idealWeightApplies(float height, float ideal);

// A height above 10 cannot be in metres (it was most likely typed in centimetres).
bool heightNotInMetres(float height);

} // namespace formulas
