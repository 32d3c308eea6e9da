#include "formulas/bmi.h"

#include "common/clauses.h"

#include <cmath>

namespace formulas {

namespace {

bool fitsSingle(double value)
{
    return std::isfinite(float(value));
}

} // namespace

std::variant<BodyMeasures, BodyMeasuresFailure> bodyMeasures(float weight, float height, Sex sex)
{
    const double w = weight;
    const double h = height;

    const double product = h * w;
    if (product < 0)
        return BodyMeasuresFailure::NegativeProduct;
    const float surface = float(std::sqrt(product / 3600.0) * 10.0);

    const double squared = h * h;
    if (squared == 0)
        return BodyMeasuresFailure::ZeroHeight;
    const double bmi = w / squared;
    if (!fitsSingle(bmi))
        return BodyMeasuresFailure::BmiOutOfRange;

    const double centimetres = h * 100.0;
    double ideal = (centimetres - 100.0) - (centimetres - 150.0) / 4.0;
    if (sex == Sex::Female)
        ideal -= 3.5;
    if (!fitsSingle(ideal))
        return BodyMeasuresFailure::IdealOutOfRange;

    return BodyMeasures{float(bmi), float(ideal), surface, weightCategory(float(bmi))};
}

bool idealWeightApplies(float height, float ideal)
{
    return height >= lorentzLowestHeight && ideal > 0;
}

WeightCategory weightCategory(float bmi)
{
    // The BMI is shown rounded to two decimals, halves away from zero, judged on the shortest
    // decimal text of the float. That text reaches the half below a bound (18,495 for 18,50)
    // exactly when the float is at least the float nearest to that half, so these comparisons
    // classify the number on screen. Negative values show at most 0,00 and stay underweight.
    if (bmi < 18.495f)
        return WeightCategory::Underweight;
    if (bmi < 24.995f)
        return WeightCategory::Normal;
    if (bmi < 29.995f)
        return WeightCategory::Overweight;
    if (bmi < 39.995f)
        return WeightCategory::Obesity;
    return WeightCategory::SevereObesity;
}

QString explain(BodyMeasuresFailure failure, float weight, float height,
                const BodyFieldNames &names, const numbers::Conventions &c)
{
    const QString peso = clauses::field(names.weight);
    const QString altezza = clauses::field(names.height);
    const QString w = numbers::showPlain(weight, c);
    const QString h = numbers::showPlain(height, c);
    const QString bmi = QStringLiteral("%1 ÷ %2²").arg(peso, altezza);
    switch (failure) {
    case BodyMeasuresFailure::NegativeProduct:
        return clauses::impossible(QStringLiteral("calcolare la superficie corporea"),
                                   clauses::worth(QStringLiteral("%1 × %2").arg(peso, altezza),
                                                  QStringLiteral("%1 × %2").arg(w, h)) +
                                       QStringLiteral(": ") + clauses::noSquareRoot());
    case BodyMeasuresFailure::ZeroHeight:
        return clauses::impossible(QStringLiteral("calcolare il BMI"),
                                   clauses::zeroDivisor(names.height, bmi));
    case BodyMeasuresFailure::BmiOutOfRange:
        return clauses::impossible(
            QStringLiteral("calcolare il BMI"),
            clauses::worthBeyondSingle(bmi, QStringLiteral("%1 ÷ (%2)²").arg(w, h)));
    case BodyMeasuresFailure::IdealOutOfRange:
        return clauses::impossible(QStringLiteral("calcolare il peso ideale"),
                                   clauses::worth(altezza, h) +
                                       QStringLiteral(" e il peso ideale è ") +
                                       clauses::beyondSingle());
    }
    return {};
}

bool heightNotInMetres(float height)
{
    return height > 10.0f;
}

} // namespace formulas
