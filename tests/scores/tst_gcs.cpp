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
    // Each scored entry with its points; the not-testable entry and any other text score none.
    void component_data()
    {
        QTest::addColumn<GlasgowResponse>("response");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written"); // the component as the record writes it
        const auto rows = [](GlasgowResponse response, const QStringList &entries, int best,
                             QChar letter) {
            int points = best;
            for (const QString &entry : entries) {
                QTest::addRow("%s %d", qPrintable(entry), points)
                    << response << entry << letter + QString::number(points);
                --points;
            }
            QTest::addRow("%c not testable", letter.toLatin1())
                << response << u"Non valutabile (NT)"_s << letter + u"NT"_s;
        };
        rows(GlasgowResponse::Eye, eyeEntries, 4, u'E');
        rows(GlasgowResponse::Verbal, verbalEntries, 5, u'V');
        rows(GlasgowResponse::Motor, motorEntries, 6, u'M');
        QTest::newRow("empty") << GlasgowResponse::Verbal << QString() << u"V?"_s;
        QTest::newRow("trailing blank") << GlasgowResponse::Verbal << u"Nessuna "_s << u"V?"_s;
        QTest::newRow("leading blank") << GlasgowResponse::Eye << u" Spontanea"_s << u"E?"_s;
        QTest::newRow("other capitals") << GlasgowResponse::Motor << u"nessuna"_s << u"M?"_s;
        QTest::newRow("beginning of an entry") << GlasgowResponse::Eye << u"Al"_s << u"E?"_s;
        QTest::newRow("another list's entry") << GlasgowResponse::Eye << u"Orientata"_s << u"E?"_s;
        QTest::newRow("typing slip") << GlasgowResponse::Verbal << u"Confusaa"_s << u"V?"_s;
        QTest::newRow("NT alone") << GlasgowResponse::Verbal << u"NT"_s << u"V?"_s;
    }

    void component()
    {
        QFETCH(GlasgowResponse, response);
        QFETCH(QString, text);
        QFETCH(QString, written);
        // The component as written, with the other two lists scored: a total stands exactly
        // when this one is scored too, and then counts its points.
        const QString best[] = {eyeEntries[0], verbalEntries[0], motorEntries[0]};
        QString texts[] = {best[0], best[1], best[2]};
        texts[int(response)] = text;
        const scores::GlasgowScore score = scores::glasgowScore(texts[0], texts[1], texts[2]);
        QCOMPARE(score.components.split(u' ').at(int(response)), written);
        const bool scored = written.back().isDigit();
        QCOMPARE(score.total.has_value(), scored);
        if (scored) {
            const int best_points[] = {4, 5, 6};
            QCOMPARE(int(*score.total),
                     15 - best_points[int(response)] + written.mid(1).toInt());
        }
    }

    void score_data()
    {
        QTest::addColumn<QString>("eye");
        QTest::addColumn<QString>("verbal");
        QTest::addColumn<QString>("motor");
        QTest::addColumn<QString>("total"); // empty: none
        QTest::addColumn<QString>("components");
        const QString nt = u"Non valutabile (NT)"_s;
        QTest::newRow("best") << u"Spontanea"_s << u"Orientata"_s << u"Esegue ordini semplici"_s
                              << u"15"_s << u"E4 V5 M6"_s;
        QTest::newRow("worst") << u"Nessuna"_s << u"Nessuna"_s << u"Nessuna"_s << u"3"_s
                               << u"E1 V1 M1"_s;
        QTest::newRow("8") << u"Al dolore"_s << u"Parole improprie"_s
                           << u"Flessione anomala degli arti al dolore"_s << u"8"_s
                           << u"E2 V3 M3"_s;
        QTest::newRow("intubated") << u"Spontanea"_s << nt << u"Esegue ordini semplici"_s
                                   << QString() << u"E4 VNT M6"_s;
        QTest::newRow("nothing testable") << nt << nt << nt << QString() << u"ENT VNT MNT"_s;
        QTest::newRow("one list unknown") << u"Spontanea"_s << u"x"_s << u"Nessuna"_s
                                          << QString() << u"E4 V? M1"_s;
        QTest::newRow("nothing") << QString() << QString() << QString() << QString()
                                 << u"E? V? M?"_s;
    }

    void score()
    {
        QFETCH(QString, eye);
        QFETCH(QString, verbal);
        QFETCH(QString, motor);
        QFETCH(QString, total);
        QFETCH(QString, components);
        const scores::GlasgowScore score = scores::glasgowScore(eye, verbal, motor);
        QCOMPARE(score.total ? QString::number(*score.total) : QString(), total);
        QCOMPARE(score.components, components);
    }
};

NORVIK_TEST_MAIN(new TestGcs)

#include "tst_gcs.moc"
