#include "entries.h"
#include "testsupport.h"

#include "scores/rts.h"

#include <QTest>

#include <algorithm>
#include <string>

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
    // A text that is not one of its list's bands has no coded value, and no score is made
    // while a list holds one; a band keeps its own value.
    void textsThatAreNotBandsHaveNoValue_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value"); // -1: none
        QTest::newRow("GCS, no choice yet") << u"cboGCS"_s << noChoice << -1;
        QTest::newRow("GCS, empty") << u"cboGCS"_s << QString() << -1;
        QTest::newRow("GCS, trailing blank") << u"cboGCS"_s << u"13-15 "_s << -1;
        QTest::newRow("GCS, leading blank") << u"cboGCS"_s << u" 9-12"_s << -1;
        QTest::newRow("GCS, a prefix") << u"cboGCS"_s << u"13"_s << -1;
        QTest::newRow("GCS, a systolic band") << u"cboGCS"_s << u">89"_s << -1;
        QTest::newRow("GCS, 0 is not an entry") << u"cboGCS"_s << u"0"_s << -1;
        QTest::newRow("systolic, a GCS band") << u"cboSistolica"_s << u"13-15"_s << -1;
        QTest::newRow("systolic, a respiratory band") << u"cboSistolica"_s << u"10-29"_s << -1;
        QTest::newRow("systolic, trailing blank") << u"cboSistolica"_s << u">89 "_s << -1;
        QTest::newRow("systolic, no choice, other capitals")
            << u"cboSistolica"_s << u"SCEGLI UN VALORE"_s << -1;
        QTest::newRow("respiratory, a systolic band") << u"cboFR"_s << u">89"_s << -1;
        QTest::newRow("respiratory, a GCS band") << u"cboFR"_s << u"6-8"_s << -1;
        QTest::newRow("respiratory, full-width digits") << u"cboFR"_s << u"１０-２９"_s << -1;
        QTest::newRow("respiratory, >29 is 3") << u"cboFR"_s << u">29"_s << 3;
        QTest::newRow("respiratory, 10-29 is 4") << u"cboFR"_s << u"10-29"_s << 4;
    }

    void textsThatAreNotBandsHaveNoValue()
    {
        QFETCH(QString, list);
        QFETCH(QString, text);
        QFETCH(int, value);
        const std::optional<qint16> coded =
            scores::codedValue(tableNamed(list), text.toStdU16String());
        QCOMPARE(coded ? int(*coded) : -1, value);
        // The same text in a full choice of the other two lists.
        const QString lists[] = {u"cboGCS"_s, u"cboSistolica"_s, u"cboFR"_s};
        std::u16string texts[] = {u"13-15", u">89", u"10-29"};
        texts[std::find(std::begin(lists), std::end(lists), list) - std::begin(lists)] =
            text.toStdU16String();
        const std::optional<qint16> score =
            scores::revisedTraumaScore(texts[0], texts[1], texts[2]);
        QCOMPARE(score ? int(*score) : -1, value < 0 ? -1 : 8 + value);
    }

    void score_data()
    {
        QTest::addColumn<QString>("gcs");
        QTest::addColumn<QString>("systolic");
        QTest::addColumn<QString>("respiratory");
        QTest::addColumn<int>("score"); // -1: none
        QTest::newRow("best") << u"13-15"_s << u">89"_s << u"10-29"_s << 12;
        QTest::newRow("zero is a score") << u"3"_s << u"0"_s << u"0"_s << 0;
        QTest::newRow("middle bands") << u"6-8"_s << u"50-75"_s << u"6-9"_s << 6;
        QTest::newRow("one band alone") << u"13-15"_s << noChoice << noChoice << -1;
        QTest::newRow("two bands") << u"13-15"_s << u">89"_s << noChoice << -1;
    }

    void score()
    {
        QFETCH(QString, gcs);
        QFETCH(QString, systolic);
        QFETCH(QString, respiratory);
        QFETCH(int, score);
        const std::optional<qint16> got = scores::revisedTraumaScore(
            gcs.toStdU16String(), systolic.toStdU16String(), respiratory.toStdU16String());
        QCOMPARE(got ? int(*got) : -1, score);
    }
};

NORVIK_TEST_MAIN(new TestRts)

#include "tst_rts.moc"
