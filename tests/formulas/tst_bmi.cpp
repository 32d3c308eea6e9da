#include "testsupport.h"

#include "formulas/bmi.h"

#include <QTest>

#include <cmath>

namespace {

QString category(formulas::WeightCategory c)
{
    using formulas::WeightCategory;
    switch (c) {
    case WeightCategory::Underweight:
        return u"Sottopeso"_s;
    case WeightCategory::Normal:
        return u"Normale"_s;
    case WeightCategory::Overweight:
        return u"Sovrapeso"_s;
    case WeightCategory::Obesity:
        return u"Obesità"_s;
    case WeightCategory::SevereObesity:
        return u"Grave obesità"_s;
    }
    return {};
}

} // namespace

class TestBmi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void measures_data()
    {
        QTest::addColumn<float>("weight");
        QTest::addColumn<float>("height");
        QTest::addColumn<bool>("female");
        QTest::addColumn<QString>("bmi");
        QTest::addColumn<QString>("ideal");
        QTest::addColumn<QString>("surface");
        QTest::addColumn<QString>("category");
        QTest::newRow("70 kg, 1,75 m")
            << 70.0f << 1.75f << false << u"22,86"_s << u"68,75"_s << u"1,84"_s << u"Normale"_s;
        QTest::newRow("the same woman")
            << 70.0f << 1.75f << true << u"22,86"_s << u"65,25"_s << u"1,84"_s << u"Normale"_s;
        QTest::newRow("50 kg, 1,80 m")
            << 50.0f << 1.80f << false << u"15,43"_s << u"72,50"_s << u"1,58"_s << u"Sottopeso"_s;
        QTest::newRow("90 kg, 1,80 m")
            << 90.0f << 1.80f << false << u"27,78"_s << u"72,50"_s << u"2,12"_s << u"Sovrapeso"_s;
        QTest::newRow("100 kg, 1,70 m")
            << 100.0f << 1.70f << false << u"34,60"_s << u"65,00"_s << u"2,17"_s << u"Obesità"_s;
        QTest::newRow("120 kg, 1,70 m") << 120.0f << 1.70f << false << u"41,52"_s << u"65,00"_s
                                        << u"2,38"_s << u"Grave obesità"_s;
        // Exactly 21,875: stored in single precision it is the half itself, which the display
        // rounds up; the double quotient lies just below it and would show 21,87.
        QTest::newRow("56 kg, 1,60 m: a tie kept by single precision")
            << 56.0f << 1.60f << false << u"21,88"_s << u"57,50"_s << u"1,58"_s << u"Normale"_s;
        // Just below 40,605 with the square in double precision; a square in single precision
        // would lift the quotient over the half and show 40,61.
        QTest::newRow("134,5 kg, 1,82 m: the square in double precision")
            << 134.5f << 1.82f << false << u"40,60"_s << u"74,00"_s << u"2,61"_s
            << u"Grave obesità"_s;
        QTest::newRow("height in centimetres") << 70.0f << 180.0f << false << u"00,00"_s
                                               << u"13437,50"_s << u"18,71"_s << u"Sottopeso"_s;
        QTest::newRow("no weight")
            << 0.0f << 1.75f << false << u"00,00"_s << u"68,75"_s << u"0,00"_s << u"Sottopeso"_s;
        // Both below zero: the product under the root is positive, so the formulas hold.
        QTest::newRow("both negative") << -70.0f << -1.75f << false << u"-22,86"_s << u"-193,75"_s
                                       << u"1,84"_s << u"Sottopeso"_s;
    }

    void measures()
    {
        QFETCH(float, weight);
        QFETCH(float, height);
        QFETCH(bool, female);
        QFETCH(QString, bmi);
        QFETCH(QString, ideal);
        QFETCH(QString, surface);
        QFETCH(QString, category);
        const auto result = formulas::bodyMeasures(
            weight, height, female ? formulas::Sex::Female : formulas::Sex::Male);
        QVERIFY(std::holds_alternative<formulas::BodyMeasures>(result));
        const auto m = std::get<formulas::BodyMeasures>(result);
        const auto it = numbers::italian();
        QCOMPARE(numbers::showFixed(m.bmi, "00.00", it), bmi);
        QCOMPARE(numbers::showFixed(m.ideal, "00.00", it), ideal);
        QCOMPARE(numbers::showFixed(m.surface, "0.00", it), surface);
        QCOMPARE(::category(m.category), category);
    }

    void impossibleMeasures_data()
    {
        QTest::addColumn<float>("weight");
        QTest::addColumn<float>("height");
        QTest::addColumn<int>("failure");
        using F = formulas::BodyMeasuresFailure;
        QTest::newRow("height 0") << 70.0f << 0.0f << int(F::ZeroHeight);
        QTest::newRow("height and weight 0") << 0.0f << 0.0f << int(F::ZeroHeight);
        QTest::newRow("negative height") << 70.0f << -1.75f << int(F::NegativeProduct);
        QTest::newRow("negative weight") << -70.0f << 1.75f << int(F::NegativeProduct);
        QTest::newRow("negative weight, height 0") << -70.0f << 0.0f << int(F::ZeroHeight);
        QTest::newRow("BMI beyond the float range") << 1e38f << 1e-10f << int(F::BmiOutOfRange);
        QTest::newRow("ideal weight beyond the float range")
            << 1.0f << 1e37f << int(F::IdealOutOfRange);
    }

    void impossibleMeasures()
    {
        QFETCH(float, weight);
        QFETCH(float, height);
        QFETCH(int, failure);
        const auto result = formulas::bodyMeasures(weight, height, formulas::Sex::Male);
        QVERIFY(std::holds_alternative<formulas::BodyMeasuresFailure>(result));
        QCOMPARE(int(std::get<formulas::BodyMeasuresFailure>(result)), failure);
    }

    // The category always agrees with the BMI on screen, float by float around every bound.
    void categoryAgreesWithTheShownBmi()
    {
        const auto plainPoint = numbers::Conventions{u"."_s, QString()};
        for (const float half : {18.495f, 24.995f, 29.995f, 39.995f}) {
            float f = half;
            for (int i = 0; i < 300; ++i)
                f = std::nextafter(f, 0.0f);
            for (int i = 0; i < 600; ++i, f = std::nextafter(f, 100.0f)) {
                const int shown = numbers::showFixed(f, "0.00", plainPoint).remove(u'.').toInt();
                const QString expected = shown < 1850   ? u"Sottopeso"_s
                                         : shown < 2500 ? u"Normale"_s
                                         : shown < 3000 ? u"Sovrapeso"_s
                                         : shown < 4000 ? u"Obesità"_s
                                                        : u"Grave obesità"_s;
                QCOMPARE(category(formulas::weightCategory(f)), expected);
            }
        }
    }
};

NORVIK_TEST_MAIN(new TestBmi)

#include "tst_bmi.moc"
