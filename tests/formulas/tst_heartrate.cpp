#include "testsupport.h"

#include "formulas/heartrate.h"

#include <QTest>

using formulas::RateError;
using formulas::RrUnit;

namespace {

constexpr int zeroInterval = 99998;
constexpr int outOfRange = 99999;

} // namespace

class TestHeartRate : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void heartRate_data()
    {
        QTest::addColumn<RrUnit>("unit");
        QTest::addColumn<float>("rr");
        QTest::addColumn<int>("rate"); // or zeroInterval, outOfRange
        const RrUnit q25 = RrUnit::Squares25, q50 = RrUnit::Squares50, s = RrUnit::Seconds;
        QTest::newRow("25: 5") << q25 << 5.0f << 60;
        QTest::newRow("25: 4") << q25 << 4.0f << 75;
        QTest::newRow("25: 3") << q25 << 3.0f << 100;
        QTest::newRow("25: 3.5") << q25 << 3.5f << 86;
        QTest::newRow("25: 8, 37.5 to even") << q25 << 8.0f << 38;
        QTest::newRow("25: 24, 12.5 to even") << q25 << 24.0f << 12;
        QTest::newRow("25: 40, 7.5 to even") << q25 << 40.0f << 8;
        QTest::newRow("25: 600, 0.5 to even") << q25 << 600.0f << 0;
        QTest::newRow("25: -8, -37.5 to even") << q25 << -8.0f << -38;
        QTest::newRow("25: -5") << q25 << -5.0f << -60;
        QTest::newRow("25: 0.0092, just in range") << q25 << 0.0092f << 32609;
        QTest::newRow("25: 0.0091, above the range") << q25 << 0.0091f << outOfRange;
        QTest::newRow("25: -0.0091, below the range") << q25 << -0.0091f << outOfRange;
        QTest::newRow("25: 0") << q25 << 0.0f << zeroInterval;
        QTest::newRow("25: -0") << q25 << -0.0f << zeroInterval;
        QTest::newRow("50: 10") << q50 << 10.0f << 60;
        QTest::newRow("50: 5") << q50 << 5.0f << 120;
        QTest::newRow("50: 16, 37.5 to even") << q50 << 16.0f << 38;
        QTest::newRow("50: 48, 12.5 to even") << q50 << 48.0f << 12;
        QTest::newRow("50: 80, 7.5 to even") << q50 << 80.0f << 8;
        QTest::newRow("50: 0.0184, just in range") << q50 << 0.0184f << 32609;
        QTest::newRow("50: 0.0183, above the range") << q50 << 0.0183f << outOfRange;
        QTest::newRow("50: 0") << q50 << 0.0f << zeroInterval;
        QTest::newRow("s: 0.8") << s << 0.8f << 75;
        QTest::newRow("s: 1") << s << 1.0f << 60;
        QTest::newRow("s: 0.75") << s << 0.75f << 80;
        QTest::newRow("s: 0.48") << s << 0.48f << 125;
        QTest::newRow("s: 1.2") << s << 1.2f << 50;
        QTest::newRow("s: 8, 7.5 to even") << s << 8.0f << 8;
        QTest::newRow("s: 24, 2.5 to even") << s << 24.0f << 2;
        QTest::newRow("s: 40, 1.5 to even") << s << 40.0f << 2;
        // 0.96 in single precision is a little below 0.96: 62.5000014 is no tie.
        QTest::newRow("s: 0.96, no tie in single precision") << s << 0.96f << 63;
        QTest::newRow("s: -0.8") << s << -0.8f << -75;
        QTest::newRow("s: 0.0018, above the range") << s << 0.0018f << outOfRange;
        QTest::newRow("s: 0") << s << 0.0f << zeroInterval;
    }

    void heartRate()
    {
        QFETCH(RrUnit, unit);
        QFETCH(float, rr);
        QFETCH(int, rate);
        const auto result = formulas::heartRate(rr, unit);
        if (rate == zeroInterval || rate == outOfRange) {
            QVERIFY(std::holds_alternative<RateError>(result));
            QCOMPARE(std::get<RateError>(result).kind, rate == zeroInterval
                                                           ? RateError::Kind::ZeroInterval
                                                           : RateError::Kind::OutOfRange);
        } else {
            QVERIFY(std::holds_alternative<qint16>(result));
            QCOMPARE(int(std::get<qint16>(result)), rate);
        }
    }
};

NORVIK_TEST_MAIN(new TestHeartRate)

#include "tst_heartrate.moc"
