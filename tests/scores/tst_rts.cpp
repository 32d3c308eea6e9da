#include "entries.h"
#include "testsupport.h"

#include "scores/rts.h"

#include <QTest>

namespace {

const scores::BandTable &tableNamed(const QString &name)
{
    if (name == u"cboGCS")
        return scores::gcsBands;
    if (name == u"cboSistolica")
        return scores::systolicBands;
    return scores::respiratoryBands;
}

} // namespace

class TestRts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void textsThatAreNotEntriesCountZero_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("GCS, no choice yet") << u"cboGCS"_s << noChoice << 0;
        QTest::newRow("GCS, empty") << u"cboGCS"_s << QString() << 0;
        QTest::newRow("GCS, trailing blank") << u"cboGCS"_s << u"13-15 "_s << 0;
        QTest::newRow("GCS, leading blank") << u"cboGCS"_s << u" 9-12"_s << 0;
        QTest::newRow("GCS, a prefix") << u"cboGCS"_s << u"13"_s << 0;
        QTest::newRow("GCS, a systolic band") << u"cboGCS"_s << u">89"_s << 0;
        QTest::newRow("GCS, 0 is not an entry") << u"cboGCS"_s << u"0"_s << 0;
        QTest::newRow("systolic, a GCS band") << u"cboSistolica"_s << u"13-15"_s << 0;
        QTest::newRow("systolic, a respiratory band") << u"cboSistolica"_s << u"10-29"_s << 0;
        QTest::newRow("systolic, trailing blank") << u"cboSistolica"_s << u">89 "_s << 0;
        QTest::newRow("systolic, no choice, other capitals")
            << u"cboSistolica"_s << u"SCEGLI UN VALORE"_s << 0;
        QTest::newRow("respiratory, a systolic band") << u"cboFR"_s << u">89"_s << 0;
        QTest::newRow("respiratory, a GCS band") << u"cboFR"_s << u"6-8"_s << 0;
        QTest::newRow("respiratory, full-width digits") << u"cboFR"_s << u"１０-２９"_s << 0;
        QTest::newRow("respiratory, >29 is 3") << u"cboFR"_s << u">29"_s << 3;
        QTest::newRow("respiratory, 10-29 is 4") << u"cboFR"_s << u"10-29"_s << 4;
    }

    void textsThatAreNotEntriesCountZero()
    {
        QFETCH(QString, list);
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(int(scores::codedValue(tableNamed(list), text.toStdU16String())), value);
    }
};

NORVIK_TEST_MAIN(new TestRts)

#include "tst_rts.moc"
