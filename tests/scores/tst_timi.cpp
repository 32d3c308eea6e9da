#include "testsupport.h"

#include "scores/timi.h"

#include <QTest>

class TestTimi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every risk row of both tables, through the pure functions.
    void riskTables_data()
    {
        QTest::addColumn<bool>("stemi");
        QTest::addColumn<int>("score");
        QTest::addColumn<double>("tenths"); // -1: a whole risk
        QTest::addColumn<int>("whole");
        const double stemiDecimals[] = {0.8, 1.6, 2.2, 4.4, 7.3};
        for (int s = 0; s < 5; ++s)
            QTest::addRow("STEMI %d", s) << true << s << stemiDecimals[s] << 0;
        const int stemiWhole[] = {12, 16, 23, 27, 36, 36, 36, 36, 36, 36};
        for (int s = 5; s <= 14; ++s)
            QTest::addRow("STEMI %d", s) << true << s << -1.0 << stemiWhole[s - 5];
        const int nstemi[] = {3, 3, 3, 5, 7, 12, 19, 19};
        for (int s = 0; s <= 7; ++s)
            QTest::addRow("NSTEMI %d", s) << false << s << -1.0 << nstemi[s];
    }

    void riskTables()
    {
        QFETCH(bool, stemi);
        QFETCH(int, score);
        QFETCH(double, tenths);
        QFETCH(int, whole);
        const scores::Risk risk =
            stemi ? scores::stemiRisk(qint16(score)) : scores::nstemiRisk(qint16(score));
        if (tenths >= 0) {
            QVERIFY(std::holds_alternative<double>(risk));
            QCOMPARE(std::get<double>(risk), tenths);
        } else {
            QVERIFY(std::holds_alternative<qint16>(risk));
            QCOMPARE(int(std::get<qint16>(risk)), whole);
        }
    }
};

NORVIK_TEST_MAIN(new TestTimi)

#include "tst_timi.moc"
