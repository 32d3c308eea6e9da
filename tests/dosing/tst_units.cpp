#include "testsupport.h"

#include "dosing/units.h"

#include <QTest>

namespace {

QString outcome(const std::variant<float, dosing::BolusFault> &result)
{
    using F = dosing::BolusFault;
    if (const float *value = std::get_if<float>(&result))
        return numbers::showPlain(*value, numbers::italian());
    switch (std::get<F>(result)) {
    case F::VolumeZero:
        return u"volume zero"_s;
    case F::UnitsZero:
        return u"units zero"_s;
    case F::Concentration:
        return u"concentration out of range"_s;
    case F::Needed:
        return u"needed out of range"_s;
    case F::Bolus:
        return u"bolus out of range"_s;
    }
    return {};
}

QString outcome(const std::variant<float, dosing::InfusionFault> &result)
{
    using F = dosing::InfusionFault;
    if (const float *value = std::get_if<float>(&result))
        return numbers::showPlain(*value, numbers::italian());
    switch (std::get<F>(result)) {
    case F::VolumeZero:
        return u"volume zero"_s;
    case F::UnitsZero:
        return u"units zero"_s;
    case F::Hourly:
        return u"hourly out of range"_s;
    case F::Rate:
        return u"rate out of range"_s;
    }
    return {};
}

} // namespace

class TestUnits : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bolus_data()
    {
        QTest::addColumn<float>("weight");
        QTest::addColumn<float>("volume");
        QTest::addColumn<float>("units");
        QTest::addColumn<float>("dose");
        QTest::addColumn<QString>("expected");
        QTest::newRow("5 ml of 25000") << 70.f << 5.f << 25000.f << 80.f << u"1,12"_s;
        QTest::newRow("whole result") << 70.f << 10.f << 5000.f << 100.f << u"14"_s;
        // 25000 ÷ 3 rounded to single precision first: 0,672 in one rounding.
        QTest::newRow("each step single") << 70.f << 3.f << 25000.f << 80.f << u"0,6720001"_s;
        QTest::newRow("negative weight") << -70.f << 5.f << 25000.f << 80.f << u"-1,12"_s;
        QTest::newRow("negative volume") << 70.f << -5.f << 25000.f << 80.f << u"-1,12"_s;
        QTest::newRow("zero dose") << 70.f << 5.f << 25000.f << 0.f << u"0"_s;
        QTest::newRow("zero weight, negative units") << 0.f << 5.f << -25000.f << 80.f << u"0"_s;
        QTest::newRow("volume 0") << 70.f << 0.f << 25000.f << 80.f << u"volume zero"_s;
        QTest::newRow("volume -0") << 70.f << -0.f << 25000.f << 80.f << u"volume zero"_s;
        QTest::newRow("units 0") << 70.f << 5.f << 0.f << 80.f << u"units zero"_s;
        QTest::newRow("both 0: the volume") << 70.f << 0.f << 0.f << 80.f << u"volume zero"_s;
        QTest::newRow("concentration overflows")
            << 70.f << 1e-3f << 3e38f << 80.f << u"concentration out of range"_s;
        QTest::newRow("concentration too small to hold")
            << 70.f << 1e30f << 1e-30f << 80.f << u"concentration out of range"_s;
        QTest::newRow("needed overflows")
            << 1e20f << 5.f << 25000.f << 1e20f << u"needed out of range"_s;
        QTest::newRow("bolus overflows")
            << 1e19f << 10.f << 1.f << 1e19f << u"bolus out of range"_s;
        QTest::newRow("bolus too small to hold")
            << 1e-20f << 1.f << 1e30f << 1e-20f << u"bolus out of range"_s;
        // Two faults at once: the one met first is named.
        QTest::newRow("units 0 and needed overflowing: the units")
            << 1e20f << 5.f << 0.f << 1e20f << u"units zero"_s;
        QTest::newRow("concentration and needed out of range: the concentration")
            << 1e20f << 1e-3f << 3e38f << 1e20f << u"concentration out of range"_s;
    }

    void bolus()
    {
        QFETCH(float, weight);
        QFETCH(float, volume);
        QFETCH(float, units);
        QFETCH(float, dose);
        QFETCH(QString, expected);
        QCOMPARE(outcome(dosing::bolusVolume({weight, volume, units, dose})), expected);
    }

    void infusion_data()
    {
        QTest::addColumn<float>("weight");
        QTest::addColumn<float>("volume");
        QTest::addColumn<float>("units");
        QTest::addColumn<float>("dose");
        QTest::addColumn<QString>("expected");
        QTest::newRow("50 ml of 25000") << 70.f << 50.f << 25000.f << 18.f << u"2,52"_s;
        QTest::newRow("seven digits") << 70.f << 50.f << 30000.f << 17.f << u"1,983333"_s;
        // Rounding hourly × volume to single precision before dividing would give 5,613999.
        QTest::newRow("product and quotient rounded once")
            << 40.1f << 10.f << 1000.f << 14.f << u"5,614"_s;
        QTest::newRow("negative dose") << 70.f << 50.f << 25000.f << -18.f << u"-2,52"_s;
        QTest::newRow("zero weight") << 0.f << 50.f << 25000.f << 18.f << u"0"_s;
        QTest::newRow("volume 0") << 70.f << 0.f << 25000.f << 18.f << u"volume zero"_s;
        QTest::newRow("units 0") << 70.f << 50.f << 0.f << 18.f << u"units zero"_s;
        QTest::newRow("units -0") << 70.f << 50.f << -0.f << 18.f << u"units zero"_s;
        QTest::newRow("hourly overflows")
            << 1e20f << 50.f << 25000.f << 1e20f << u"hourly out of range"_s;
        // The product 1e40 is held in extended precision; only the rate is out of range.
        QTest::newRow("rate overflows") << 1e19f << 1e20f << 1.f << 1e1f << u"rate out of range"_s;
        QTest::newRow("rate too small to hold")
            << 1e-20f << 1e-20f << 1e30f << 1.f << u"rate out of range"_s;
        QTest::newRow("large product, rate in range")
            << 1e19f << 1e20f << 1e10f << 1e1f << u"1E+30"_s;
        // Two faults at once: the one met first is named.
        QTest::newRow("both 0: the volume") << 70.f << 0.f << 0.f << 18.f << u"volume zero"_s;
        QTest::newRow("units 0 and hourly overflowing: the units")
            << 1e20f << 50.f << 0.f << 1e20f << u"units zero"_s;
    }

    void infusion()
    {
        QFETCH(float, weight);
        QFETCH(float, volume);
        QFETCH(float, units);
        QFETCH(float, dose);
        QFETCH(QString, expected);
        QCOMPARE(outcome(dosing::infusionRateFromUnits({weight, volume, units, dose})), expected);
    }
};

NORVIK_TEST_MAIN(new TestUnits)

#include "tst_units.moc"
