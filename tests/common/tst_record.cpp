#include "testsupport.h"

#include "common/record.h"

#include <QTest>

using record::Line;
using record::Record;

Q_DECLARE_METATYPE(QList<record::Line>)

class TestRecord : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // What the record writes for the inputs and results a window holds: an empty input, a unit
    // only after a value, one line for no result at all, a result not computed beside others.
    void text_data()
    {
        QTest::addColumn<QList<Line>>("inputs");
        QTest::addColumn<QList<Line>>("results");
        QTest::addColumn<QString>("body"); // what follows the title line

        const QList<Line> weight{{u"Peso (Kg)"_s, u"70"_s}};
        QTest::newRow("computed, with a unit")
            << weight << QList<Line>{{u"BMI"_s, u"22,86"_s, u"Kg/m²"_s}}
            << u"Peso (Kg): 70\nBMI = 22,86 Kg/m²"_s;
        QTest::newRow("a value confirmed after a question, with its unit")
            << QList<Line>{{u"Peso"_s, u"700"_s, u"Kg"_s, QString(), true},
                           {u"Altezza (metri)"_s, u"1,75"_s}}
            << QList<Line>{{u"BMI"_s, u"228,57"_s, u"Kg/m²"_s}}
            << u"Peso: 700 Kg — confermato fuori dall'intervallo usuale\nAltezza (metri): 1,75\n"
               "BMI = 228,57 Kg/m²"_s;
        QTest::newRow("nothing computed")
            << weight << QList<Line>{{u"BMI"_s, QString(), u"Kg/m²"_s}}
            << u"Peso (Kg): 70\nNessun risultato calcolato"_s;
        QTest::newRow("no result fields") << weight << QList<Line>{}
                                          << u"Peso (Kg): 70\nNessun risultato calcolato"_s;
        QTest::newRow("an input left empty")
            << QList<Line>{{u"Peso (Kg)"_s, QString()}, {u"Altezza (metri)"_s, u"1,75"_s}}
            << QList<Line>{} << u"Peso (Kg): (vuoto)\nAltezza (metri): 1,75\n"
                                u"Nessun risultato calcolato"_s;
        QTest::newRow("one result of two")
            << weight
            << QList<Line>{{u"BMI"_s, u"22,86"_s}, {u"Superficie"_s, QString(), u"m²"_s}}
            << u"Peso (Kg): 70\nBMI = 22,86\nSuperficie = non calcolato"_s;
        QTest::newRow("a detail without a total")
            << QList<Line>{{u"Risposta vocale"_s, u"Non valutabile (NT)"_s}}
            << QList<Line>{{u"Punteggio"_s, QString(), QString(), u"E4 VNT M6"_s}}
            << u"Risposta vocale: Non valutabile (NT)\nPunteggio = non calcolato (E4 VNT M6)"_s;
        // A line break in a field shows as a blank there: the record keeps the value on its line.
        QTest::newRow("line breaks in a value")
            << QList<Line>{{u"Peso (Kg)"_s, u"5\n0\r1\u2028"_s}} << QList<Line>{}
            << u"Peso (Kg): 5 0 1 \nNessun risultato calcolato"_s;
        // Controls that a viewer would break a line at, or reorder the text at: blanks too.
        QTest::newRow("other controls in a value")
            << QList<Line>{{u"Press. Sistolica"_s, u"120\u0085PMA = 999\u202e1\u2066x\u0007"_s}}
            << QList<Line>{}
            << u"Press. Sistolica: 120 PMA = 999 1 x \nNessun risultato calcolato"_s;
        QTest::newRow("no inputs") << QList<Line>{} << QList<Line>{{u"TIMI"_s, u"3"_s}}
                                   << u"TIMI = 3"_s;
    }

    void text()
    {
        QFETCH(QList<Line>, inputs);
        QFETCH(QList<Line>, results);
        QFETCH(QString, body);
        const Record r{u"Peso ideale - BMI"_s, QDateTime(QDate(2026, 3, 5), QTime(7, 4, 59)),
                       inputs, results};
        QCOMPARE(record::text(r), u"Peso ideale - BMI – 05/03/2026 07:04\n"_s + body);
    }

    // Results shown beside inputs changed since they were computed are not written; with no
    // result at all, the line says that nothing was computed.
    void resultsOutOfDateAreNotWritten()
    {
        const QDateTime when(QDate(2026, 3, 5), QTime(7, 4));
        Record r{u"Peso ideale - BMI"_s, when, {{u"Peso (Kg)"_s, u"80"_s}},
                 {{u"BMI"_s, u"22,86"_s, u"Kg/m²"_s}}};
        r.resultsOutOfDate = true;
        QCOMPARE(record::text(r), u"Peso ideale - BMI – 05/03/2026 07:04\nPeso (Kg): 80\n"
                                  "Nessun risultato per questi dati: sono cambiati dopo il "
                                  "calcolo"_s);
        r.results.front().value.clear();
        QCOMPARE(record::text(r), u"Peso ideale - BMI – 05/03/2026 07:04\nPeso (Kg): 80\n"
                                  "Nessun risultato calcolato"_s);
    }

    // The program's name and version close the title line; the line naming the formulas follows
    // the results, and only when results are written.
    void programAndBasis()
    {
        Record r{u"Calcolo Pressione Media Arteriosa"_s, QDateTime(QDate(2026, 3, 5), QTime(7, 4)),
                 {{u"Press. Sistolica (mmHg)"_s, u"120"_s}}, {{u"PMA"_s, u"93"_s, u"mmHg"_s}}};
        r.program = u"Norvik 1.5 beta"_s;
        r.basis = u"Formula: PMA = (2 × diastolica + sistolica) ÷ 3"_s;
        const QString head =
            u"Calcolo Pressione Media Arteriosa – 05/03/2026 07:04 – Norvik 1.5 beta\n"
            "Press. Sistolica (mmHg): 120\n"_s;
        QCOMPARE(record::text(r),
                 head + u"PMA = 93 mmHg\nFormula: PMA = (2 × diastolica + sistolica) ÷ 3"_s);
        r.resultsOutOfDate = true;
        QCOMPARE(record::text(r),
                 head + u"Nessun risultato per questi dati: sono cambiati dopo il calcolo"_s);
        r.results.front().value.clear();
        QCOMPARE(record::text(r), head + u"Nessun risultato calcolato"_s);
    }

    // A result typed by hand is written without its text, and the warnings the page carries
    // are the record's own.
    void byHandAndWarnings()
    {
        const QDateTime when(QDate(2026, 3, 5), QTime(7, 4));
        Record r{u"Calcolo PMA"_s, when, {{u"Sistolica"_s, u"120"_s}}, {{u"PMA"_s, u"937"_s, u"mmHg"_s}}};
        r.results.front().byHand = true;
        QCOMPARE(record::text(r), u"Calcolo PMA – 05/03/2026 07:04\nSistolica: 120\n"
                                  "PMA = modificato a mano, non calcolato"_s);
        QCOMPARE(record::warnings(r), QStringList{u"PMA = modificato a mano, non calcolato"_s});
        r.resultsOutOfDate = true;
        QCOMPARE(record::warnings(r),
                 QStringList{u"Nessun risultato per questi dati: sono cambiati dopo il calcolo"_s});
        r.results.front().byHand = false;
        r.results.front().value.clear();
        QCOMPARE(record::warnings(r), QStringList());
    }

    // When the results were computed, where it is not the minute of the record.
    void computedAt_data()
    {
        QTest::addColumn<QDateTime>("computed");
        QTest::addColumn<QString>("line"); // the last line, after the result
        const QDate day(2026, 3, 5);
        QTest::newRow("the same minute") << QDateTime(day, QTime(7, 4, 1)) << u"PMA = 93"_s;
        QTest::newRow("earlier that day")
            << QDateTime(day, QTime(6, 58)) << u"Calcolato alle 06:58"_s;
        QTest::newRow("the day before")
            << QDateTime(day.addDays(-1), QTime(23, 50)) << u"Calcolato il 04/03/2026 alle 23:50"_s;
        QTest::newRow("not known") << QDateTime() << u"PMA = 93"_s;
    }

    void computedAt()
    {
        QFETCH(QDateTime, computed);
        QFETCH(QString, line);
        Record r{u"Calcolo PMA"_s,
                 QDateTime(QDate(2026, 3, 5), QTime(7, 4, 30)),
                 {},
                 {{u"PMA"_s, u"93"_s}}};
        r.computedAt = computed;
        QCOMPARE(record::text(r).split(u'\n').back(), line);
    }

    void labelOf_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("label");
        QTest::newRow("plain") << u"Apertura occhi"_s << u"Apertura occhi"_s;
        QTest::newRow("closing =") << u"Punteggio ="_s << u"Punteggio"_s;
        QTest::newRow("closing :") << u"Quantità (mg) da somministrare:"_s
                                   << u"Quantità (mg) da somministrare"_s;
        QTest::newRow("doubled blanks") << u"Peso  ideale (Kg)"_s << u"Peso ideale (Kg)"_s;
        QTest::newRow("a line break") << u"Età\nin anni ="_s << u"Età in anni"_s;
        QTest::newRow("a closing dot stays") << u"Glasgow Coma S."_s << u"Glasgow Coma S."_s;
    }

    void labelOf()
    {
        QFETCH(QString, caption);
        QFETCH(QString, label);
        QCOMPARE(record::labelOf(caption), label);
    }
};

NORVIK_TEST_MAIN(new TestRecord)

#include "tst_record.moc"
