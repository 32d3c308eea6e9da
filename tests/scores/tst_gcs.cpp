#include "entries.h"
#include "testsupport.h"

#include "scores/gcs.h"

#include <QTest>

using scores::GlasgowResponse;

Q_DECLARE_METATYPE(GlasgowResponse)

class TestGcs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void points_data()
    {
        QTest::addColumn<GlasgowResponse>("response");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("points");
        const auto rows = [](GlasgowResponse response, const QStringList &entries, int best) {
            int points = best;
            for (const QString &entry : entries) {
                QTest::addRow("%s %d", qPrintable(entry), points) << response << entry << points;
                --points;
            }
        };
        rows(GlasgowResponse::Eye, eyeEntries, 4);
        rows(GlasgowResponse::Verbal, verbalEntries, 5);
        rows(GlasgowResponse::Motor, motorEntries, 6);
        QTest::newRow("empty") << GlasgowResponse::Verbal << QString() << 0;
        QTest::newRow("trailing blank") << GlasgowResponse::Verbal << u"Nessuna "_s << 0;
        QTest::newRow("leading blank") << GlasgowResponse::Eye << u" Spontanea"_s << 0;
        QTest::newRow("other capitals") << GlasgowResponse::Motor << u"nessuna"_s << 0;
        QTest::newRow("beginning of an entry") << GlasgowResponse::Eye << u"Al"_s << 0;
        QTest::newRow("another list's entry") << GlasgowResponse::Eye << u"Orientata"_s << 0;
        QTest::newRow("any word") << GlasgowResponse::Motor << u"Tosse"_s << 0;
    }

    void points()
    {
        QFETCH(GlasgowResponse, response);
        QFETCH(QString, text);
        QFETCH(int, points);
        QCOMPARE(int(scores::glasgowPoints(response, text)), points);
    }

    void score_data()
    {
        QTest::addColumn<QString>("eye");
        QTest::addColumn<QString>("verbal");
        QTest::addColumn<QString>("motor");
        QTest::addColumn<int>("total");
        QTest::newRow("best") << u"Spontanea"_s << u"Orientata"_s << u"Esegue ordini semplici"_s
                              << 15;
        QTest::newRow("worst") << u"Nessuna"_s << u"Nessuna"_s << u"Nessuna"_s << 3;
        QTest::newRow("8") << u"Al dolore"_s << u"Parole improprie"_s
                           << u"Flessione anomala degli arti al dolore"_s << 8;
        QTest::newRow("one list unknown") << u"Spontanea"_s << u"x"_s << u"Nessuna"_s << 5;
        QTest::newRow("nothing") << QString() << QString() << QString() << 0;
    }

    void score()
    {
        QFETCH(QString, eye);
        QFETCH(QString, verbal);
        QFETCH(QString, motor);
        QFETCH(int, total);
        QCOMPARE(int(scores::glasgowScore(eye, verbal, motor)), total);
    }
};

NORVIK_TEST_MAIN(new TestGcs)

#include "tst_gcs.moc"
