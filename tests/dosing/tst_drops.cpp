#include "testsupport.h"

#include "dosing/drops.h"

#include <QTest>

#include <limits>

class TestDrops : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void conversions_data()
    {
        QTest::addColumn<bool>("fromDrops");
        QTest::addColumn<float>("quantity");
        QTest::addColumn<QString>("shown");
        // Drops to millilitres: the plain conversion, at most seven significant digits.
        QTest::newRow("20 gtt/min") << true << 20.f << u"60"_s;
        QTest::newRow("7,5 gtt/min") << true << 7.5f << u"22,5"_s;
        QTest::newRow("33,3 gtt/min: the single value, not 99,9") << true << 33.3f << u"99,89999"_s;
        QTest::newRow("123,4567 gtt/min: seven digits") << true << 123.4567f << u"370,3701"_s;
        QTest::newRow("0,1 gtt/min") << true << 0.1f << u"0,3"_s;
        QTest::newRow("0 gtt/min") << true << 0.f << u"0"_s;
        QTest::newRow("negative") << true << -20.f << u"-60"_s;
        QTest::newRow("beyond 10^7: exponent") << true << 16777217.f << u"5,033165E+07"_s;
        QTest::newRow("a third of the largest float")
            << true << std::numeric_limits<float>::max() / 3 << u"3,402823E+38"_s;
        // Millilitres to drops: always two decimals.
        QTest::newRow("100 ml/h") << false << 100.f << u"33,33"_s;
        QTest::newRow("60 ml/h") << false << 60.f << u"20,00"_s;
        QTest::newRow("125 ml/h") << false << 125.f << u"41,67"_s;
        QTest::newRow("0,375 ml/h: exactly 0.125 shows 0,13") << false << 0.375f << u"0,13"_s;
        QTest::newRow("0,015 ml/h: 0.005 shows 0,01") << false << 0.015f << u"0,01"_s;
        QTest::newRow("negative ml/h") << false << -100.f << u"-33,33"_s;
        QTest::newRow("tiny negative shows no sign") << false << -0.0001f << u"0,00"_s;
    }

    void conversions()
    {
        QFETCH(bool, fromDrops);
        QFETCH(float, quantity);
        QFETCH(QString, shown);
        if (fromDrops) {
            const auto rate = dosing::dropsToMillilitres(quantity);
            QVERIFY(rate);
            QCOMPARE(numbers::showPlain(*rate, numbers::italian()), shown);
        } else {
            QCOMPARE(numbers::showFixed(dosing::millilitresToDrops(quantity), "0.00",
                                        numbers::italian()),
                     shown);
        }
    }

    void dropsBeyondRange_data()
    {
        QTest::addColumn<float>("quantity");
        QTest::newRow("largest float") << std::numeric_limits<float>::max();
        QTest::newRow("a little over a third") << std::numeric_limits<float>::max() / 2.9f;
        QTest::newRow("negative") << -std::numeric_limits<float>::max();
    }

    void dropsBeyondRange()
    {
        QFETCH(float, quantity);
        QVERIFY(!dosing::dropsToMillilitres(quantity));
    }
};

NORVIK_TEST_MAIN(new TestDrops)

#include "tst_drops.moc"
