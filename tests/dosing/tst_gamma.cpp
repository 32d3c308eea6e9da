#include "testsupport.h"

#include "dosing/gamma.h"

#include <QTest>

#include <limits>

Q_DECLARE_METATYPE(dosing::GammaFault)

class TestGamma : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rate_data()
    {
        QTest::addColumn<float>("weight");
        QTest::addColumn<float>("dose");
        QTest::addColumn<float>("mg");
        QTest::addColumn<float>("ml");
        QTest::addColumn<QString>("shown");
        QTest::newRow("21 mg/h at 5 mg/ml") << 70.f << 5.f << 250.f << 50.f << u"4,2"_s;
        QTest::newRow("exactly 2.25: half away from zero")
            << 50.f << 3.f << 200.f << 50.f << u"2,3"_s;
        QTest::newRow("no grouping, one decimal") << 100.f << 20.f << 10.f << 500.f << u"6000,0"_s;
        // 12,6 mg/h at 4 mg/ml is exactly 3,15. × 60 and ÷ 1000 taken one at a time keep the
        // half; one factor of 0,06 would land below it and show 3,1.
        QTest::newRow("3.15: × 60 then ÷ 1000") << 70.f << 3.f << 200.f << 50.f << u"3,2"_s;
        QTest::newRow("dose 0") << 70.f << 0.f << 250.f << 50.f << u"0,0"_s;
        // Rounded at every step the rate falls just below the half that exact arithmetic gives.
        QTest::newRow("76.05 exact, single steps below")
            << 195.f << 2.6f << 20.f << 50.f << u"76,0"_s;
        // Computed in double and rounded once, these would show 125,6 and 411,8.
        QTest::newRow("single steps, not one rounding")
            << 135.f << 1.24f << 20.f << 250.f << u"125,5"_s;
        QTest::newRow("single steps, not one rounding 2")
            << 15.f << 1.83f << 2.f << 500.f << u"411,7"_s;
        QTest::newRow("negative weight") << -70.f << 5.f << 250.f << 50.f << u"-4,2"_s;
        QTest::newRow("negative volume") << 70.f << 5.f << 250.f << -50.f << u"-4,2"_s;
        QTest::newRow("negative -2.25: half away from zero")
            << 50.f << -3.f << 200.f << 50.f << u"-2,3"_s;
        QTest::newRow("tiny negative shows no sign") << -0.0001f << 1.f << 1.f << 1.f << u"0,0"_s;
    }

    void rate()
    {
        QFETCH(float, weight);
        QFETCH(float, dose);
        QFETCH(float, mg);
        QFETCH(float, ml);
        QFETCH(QString, shown);
        const auto result = dosing::infusionRateFromGamma({weight, dose, mg, ml});
        QVERIFY(std::holds_alternative<float>(result));
        QCOMPARE(numbers::showFixed(std::get<float>(result), "0.0", numbers::italian()), shown);
    }

    void faults_data()
    {
        constexpr float big = 1e30f;
        QTest::addColumn<float>("weight");
        QTest::addColumn<float>("dose");
        QTest::addColumn<float>("mg");
        QTest::addColumn<float>("ml");
        QTest::addColumn<dosing::GammaFault>("fault");
        QTest::newRow("volume 0") << 70.f << 5.f << 250.f << 0.f << dosing::GammaFault::VolumeZero;
        QTest::newRow("volume -0")
            << 70.f << 5.f << 250.f << -0.f << dosing::GammaFault::VolumeZero;
        QTest::newRow("both 0: the volume divides first")
            << 70.f << 5.f << 0.f << 0.f << dosing::GammaFault::VolumeZero;
        QTest::newRow("amount 0") << 70.f << 5.f << 0.f << 50.f << dosing::GammaFault::AmountZero;
        QTest::newRow("amount 0, dose 0")
            << 70.f << 0.f << 0.f << 50.f << dosing::GammaFault::AmountZero;
        QTest::newRow("concentration rounds to 0")
            << 70.f << 5.f << 1e-30f << big << dosing::GammaFault::ConcentrationVanishes;
        QTest::newRow("weight × dose")
            << big << 1e10f << 250.f << 50.f << dosing::GammaFault::DoseBeyondRange;
        QTest::newRow("negative weight × dose")
            << -big << 1e10f << 250.f << 50.f << dosing::GammaFault::DoseBeyondRange;
        QTest::newRow("× 60") << 1e20f << 1e17f << 250.f << 50.f
                              << dosing::GammaFault::HourlyDoseBeyondRange;
        QTest::newRow("mg ÷ ml") << 70.f << 5.f << big << 1e-10f
                                 << dosing::GammaFault::ConcentrationBeyondRange;
        QTest::newRow("rate") << 1e18f << 1e18f << 1e-10f << 1.f
                              << dosing::GammaFault::RateBeyondRange;
        QTest::newRow("largest float × 1") << std::numeric_limits<float>::max() << 1.f << 1.f << 1.f
                                           << dosing::GammaFault::HourlyDoseBeyondRange;
        // Two faults at once: the steps run in their order, and the first that fails is named.
        QTest::newRow("weight × dose beyond range, volume 0: the product")
            << big << 1e10f << 250.f << 0.f << dosing::GammaFault::DoseBeyondRange;
        QTest::newRow("× 60 beyond range, amount 0: the hourly dose")
            << 1e20f << 1e17f << 0.f << 50.f << dosing::GammaFault::HourlyDoseBeyondRange;
    }

    void faults()
    {
        QFETCH(float, weight);
        QFETCH(float, dose);
        QFETCH(float, mg);
        QFETCH(float, ml);
        QFETCH(dosing::GammaFault, fault);
        const auto result = dosing::infusionRateFromGamma({weight, dose, mg, ml});
        QVERIFY(std::holds_alternative<dosing::GammaFault>(result));
        QCOMPARE(std::get<dosing::GammaFault>(result), fault);
    }
};

NORVIK_TEST_MAIN(new TestGamma)

#include "tst_gamma.moc"
