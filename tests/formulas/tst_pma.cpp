#include "testsupport.h"

#include "formulas/pma.h"

#include <QTest>

class TestPma : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void meanPressure_data()
    {
        QTest::addColumn<int>("systolic");
        QTest::addColumn<int>("diastolic");
        QTest::addColumn<int>("mean"); // 99999: out of the 16-bit range
        QTest::newRow("120/80") << 120 << 80 << 93;
        QTest::newRow("121/80") << 121 << 80 << 94;
        QTest::newRow("130/85") << 130 << 85 << 100;
        QTest::newRow("diastolic above systolic") << 80 << 120 << 107;
        QTest::newRow("zero") << 0 << 0 << 0;
        QTest::newRow("negative") << -10 << -20 << -17;
        QTest::newRow("largest sum") << 32767 << 0 << 10922;
        QTest::newRow("smallest sum") << -32768 << 0 << -10923;
        QTest::newRow("sum one above") << 32767 << 1 << 99999;
        QTest::newRow("doubled diastolic above") << -100 << 16384 << 99999;
        QTest::newRow("doubled diastolic below") << 32767 << -16385 << 99999;
        QTest::newRow("doubled diastolic at the bottom") << 0 << -16384 << -10923;
    }

    void meanPressure()
    {
        QFETCH(int, systolic);
        QFETCH(int, diastolic);
        QFETCH(int, mean);
        const auto result = formulas::meanArterialPressure(qint16(systolic), qint16(diastolic));
        if (mean == 99999) {
            QVERIFY(std::holds_alternative<formulas::PressureOverflow>(result));
        } else {
            QVERIFY(std::holds_alternative<qint16>(result));
            QCOMPARE(int(std::get<qint16>(result)), mean);
        }
    }
};

NORVIK_TEST_MAIN(new TestPma)

#include "tst_pma.moc"
