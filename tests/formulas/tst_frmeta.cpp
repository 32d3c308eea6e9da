#include "testsupport.h"

#include "formulas/frmeta.h"

#include <QLabel>

namespace {

// The age window after a date of birth 1000 days before the fixed today has been computed.
struct Computed : Opened<FrmEta>
{
    Computed()
    {
        field("txtDataNascita")->setText(u"26/03/2024"_s);
        press("cmdCalcola");
    }
    QStringList results() const
    {
        return {field("txtAnni")->text(), field("txtMesi")->text(), field("txtGiorni")->text()};
    }
};

} // namespace

class TestFrmEta : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The window with today fixed at 21/12/2026: years = days ÷ 365, months = days × 12 ÷ 365,
    // days = the day distance itself.
    void age_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QStringList>("shown"); // years, months, days
        const auto row = [](const char *name, const QString &birth, const QStringList &shown) {
            QTest::newRow(name) << birth << shown;
        };
        row("today", u"21/12/2026"_s, {u"0,0"_s, u"0,0"_s, u"0"_s});
        row("1000 days before", u"26/03/2024"_s, {u"2,7"_s, u"32,9"_s, u"1000"_s});
        row("3653 days before", u"20/12/2016"_s, {u"10,0"_s, u"120,1"_s, u"3653"_s});
        row("newborn, 10 days", u"11/12/2026"_s, {u"0,0"_s, u"0,3"_s, u"10"_s});
        row("newborn, 20 days", u"01/12/2026"_s, {u"0,1"_s, u"0,7"_s, u"20"_s});
        row("born 29/02/2000", u"29/02/2000"_s, {u"26,8"_s, u"321,9"_s, u"9792"_s});
        row("day before a leap day", u"28/02/2024"_s, {u"2,8"_s, u"33,8"_s, u"1027"_s});
        row("leap day", u"29/02/2024"_s, {u"2,8"_s, u"33,7"_s, u"1026"_s});
        row("day after a leap day", u"01/03/2024"_s, {u"2,8"_s, u"33,7"_s, u"1025"_s});
        row("two-digit year 26 is 2026", u"21/12/26"_s, {u"0,0"_s, u"0,0"_s, u"0"_s});
        row("two-digit year 30 is 1930", u"21/12/30"_s, {u"96,1"_s, u"1152,8"_s, u"35064"_s});
        row("two-digit year 25: a child", u"05/05/25"_s, {u"1,6"_s, u"19,6"_s, u"595"_s});
        row("two-digit year 29: never a date to come", u"01/01/29"_s,
            {u"98,0"_s, u"1176,4"_s, u"35783"_s});
        row("month name", u"21 dicembre 2025"_s, {u"1,0"_s, u"12,0"_s, u"365"_s});
        row("noon yesterday", u"20/12/2026 12:00"_s, {u"0,0"_s, u"0,0"_s, u"0,5"_s});
        // Born at 8:00 on the clock's today, at 10:30: no whole day yet, never a negative age.
        row("earlier today", u"21/12/2026 08:00"_s, {u"0,0"_s, u"0,0"_s, u"0"_s});
        row("a half of a tenth of a year rounds away from zero", u"02/12/2026 18:00"_s,
            {u"0,1"_s, u"0,6"_s, u"18,25"_s});
    }

    void age()
    {
        QFETCH(QString, birth);
        QFETCH(QStringList, shown);
        Opened<FrmEta> w;
        QTest::keyClicks(w.field("txtDataNascita"), birth);
        w.press("cmdCalcola");
        QCOMPARE((QStringList{w.field("txtAnni")->text(), w.field("txtMesi")->text(),
                              w.field("txtGiorni")->text()}),
                 shown);
        QVERIFY(w.messages().isEmpty());
    }

    // Beside days ÷ 365, the age in completed years, months and days: born on 01/03/1950, on
    // 10/02/2025 he is 75,0 by days ÷ 365 and 74 by the calendar.
    void completedAge_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("years");
        QTest::addColumn<QString>("completed");
        QTest::newRow("the eve of 75") << QDate(2025, 2, 10) << u"01/03/1950"_s << u"75,0"_s
                                       << u"74 anni, 11 mesi e 9 giorni"_s;
        QTest::newRow("a newborn")
            << QDate(2026, 12, 21) << u"19/12/2026"_s << u"0,0"_s << u"0 anni, 0 mesi e 2 giorni"_s;
        QTest::newRow("born earlier today") << QDate(2026, 12, 21) << u"21/12/2026 08:00"_s
                                            << u"0,0"_s << u"0 anni, 0 mesi e 0 giorni"_s;
        QTest::newRow("29 February on 28 February") << QDate(2025, 2, 28) << u"29/02/2024"_s
                                                    << u"1,0"_s << u"0 anni, 11 mesi e 30 giorni"_s;
        QTest::newRow("29 February on 1 March")
            << QDate(2025, 3, 1) << u"29/02/2024"_s << u"1,0"_s << u"1 anno, 0 mesi e 0 giorni"_s;
    }

    void completedAge()
    {
        QFETCH(QDate, today);
        QFETCH(QString, birth);
        QFETCH(QString, years);
        QFETCH(QString, completed);
        Opened<FrmEta> w;
        w.t.clock.date = today;
        QTest::keyClicks(w.field("txtDataNascita"), birth);
        w.press("cmdCalcola");
        QCOMPARE(w.field("txtAnni")->text(), years);
        QCOMPARE(w.field("txtEtàCompiuta")->text(), completed);
        QCOMPARE(w.field("txtEtàCompiuta")->accessibleName(), u"Età compiuta ="_s);
        QVERIFY(w.messages().isEmpty());

        // Text that is no date: the message, and no completed age beside it.
        w.field("txtDataNascita")->setText(u"31/02/2000"_s);
        w.press("cmdCalcola");
        QCOMPARE(w.messages().size(), 1);
        QCOMPARE(w.field("txtEtàCompiuta")->text(), QString());
        w.field("txtDataNascita")->setText(birth);
        w.press("cmdCalcola");
        w.press("cmdPulisci");
        QCOMPARE(w.field("txtEtàCompiuta")->text(), QString());
    }

    void todayComesFromTheClock()
    {
        Opened<FrmEta> w;
        w.t.clock.date = QDate(2000, 3, 1);
        w.field("txtDataNascita")->setText(u"29/02/2000"_s);
        w.press("cmdCalcola");
        QCOMPARE(w.field("txtGiorni")->text(), u"1"_s);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("message");
        const QString start = u"Il valore \"%1\" inserito in \"Inserisci la data di nascita\" "
                              "non è una data"_s;
        const auto row = [&](const char *name, const QString &birth, const QString &reason) {
            QTest::newRow(name) << birth << start.arg(birth) + reason;
        };
        row("31 February", u"31/02/2000"_s, u": febbraio 2000 ha 29 giorni."_s);
        row("29 February of a common year", u"29/02/2001"_s, u": febbraio 2001 ha 28 giorni."_s);
        row("day 0", u"00/01/2000"_s, u": il giorno 0 non esiste."_s);
        row("29 February of a two-digit year", u"29/02/25"_s, u": febbraio 2025 ha 28 giorni."_s);
        row("month 13", u"1/13/2000"_s, u": il mese 13 non esiste."_s);
        row("month and day swapped", u"12/31/2000"_s, u": il mese 31 non esiste."_s);
        row("year 0000", u"1/1/0000"_s, u": l'anno 0 non esiste."_s);
        row("hour 25", u"1/1/2000 25:00"_s, u": l'ora 25:00 non esiste."_s);
        row("second 61", u"1/1/2000 7:30:61"_s, u": l'ora 07:30:61 non esiste."_s);
        row("letters", u"abc"_s, u" nel formato gg/mm/aaaa."_s);
        row("blanks only", u"   "_s, u" nel formato gg/mm/aaaa."_s);
        row("year first", u"2000-01-31"_s, u" nel formato gg/mm/aaaa."_s);
        const QString toCome = u"Il valore \"%1\" inserito in \"Inserisci la data di nascita\" "
                               "non è una data di nascita possibile: è dopo il momento "
                               "presente."_s;
        QTest::newRow("365 days after") << u"21/12/2027"_s << toCome.arg(u"21/12/2027"_s);
        QTest::newRow("this evening, still to come")
            << u"21/12/2026 18:00"_s << toCome.arg(u"21/12/2026 18:00"_s);
    }

    void failures()
    {
        QFETCH(QString, birth);
        QFETCH(QString, message);
        Computed w;
        QCOMPARE(w.results(), (QStringList{u"2,7"_s, u"32,9"_s, u"1000"_s}));
        w.field("txtDataNascita")->setText(birth);
        w.press("cmdCalcola");
        QCOMPARE(w.messages().size(), 1);
        QCOMPARE(w.messages().front().text, message);
        QCOMPARE(w.messages().front().icon, MessageIcon::Exclamation);
        QCOMPARE(w.results(), (QStringList{QString(), QString(), QString()}));
        QCOMPARE(w.field("txtDataNascita")->text(), birth);
        QVERIFY(w.window->isVisible());
    }

    void emptyFieldKeepsTheEarlierResults()
    {
        Computed w;
        w.field("txtDataNascita")->clear();
        w.press("cmdCalcola");
        QCOMPARE(w.messages().size(), 1);
        QCOMPARE(w.messages().front().text, u"Devi inserire la data di nascita!"_s);
        QCOMPARE(w.messages().front().icon, MessageIcon::None);
        QCOMPARE(w.results(), (QStringList{u"2,7"_s, u"32,9"_s, u"1000"_s}));
    }

    void note()
    {
        Opened<FrmEta> w;
        w.press("cmdNote");
        QCOMPARE(w.messages().size(), 1);
        QCOMPARE(w.messages().front().text,
                 u"Per qualsiasi informazione contattate l'autore al: norvik@example.org"_s);
    }

    void layoutNamesAndKeyboard()
    {
        Opened<FrmEta> w;
        QCOMPARE(w.window->objectName(), u"frmEtà"_s);
        QCOMPARE(w.window->windowTitle(), u"Calcolo Età"_s);
        // 207 points high, where the Parts give 175,5, for the completed age below the buttons.
        QCOMPARE(w.window->size(), QSize(292, 276));
        QLineEdit *date = w.field("txtDataNascita");
        // The format, then the rule for two-digit years with examples true today (21/12/2026).
        QCOMPARE(date->toolTip(), u"Inserire la data in formato \"gg/mm/aaaa\"\nCon l'anno in due "
                                  "cifre vale la data più recente che non sia futura: 25 = 2025, "
                                  "29 = 1929"_s);
        QVERIFY(date->alignment() & Qt::AlignHCenter);
        QCOMPARE(date->accessibleName(), u"Inserisci la data di nascita:"_s);
        QCOMPARE(w.field("txtAnni")->accessibleName(), u"Età in anni ="_s);
        QCOMPARE(w.field("txtMesi")->accessibleName(), u"in mesi ="_s);
        QCOMPARE(w.field("txtGiorni")->accessibleName(), u"in giorni ="_s);
        for (const char *name : {"lblEtàAnni", "lblEtàMesi", "lblEtàGiorni"})
            QVERIFY(w.control<QLabel>(name)->alignment() & Qt::AlignRight);
        for (const char *name : {"txtAnni", "txtMesi", "txtGiorni"}) {
            QCOMPARE(w.field(name)->palette().color(QPalette::Base), QColor(255, 224, 192));
            QVERIFY(!w.field(name)->isReadOnly());
        }

        w.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window));
        // Enter in the date field presses nothing.
        date->setText(u"21/12/2026"_s);
        QTest::keyClick(date, Qt::Key_Return);
        QCOMPARE(w.field("txtGiorni")->text(), QString());
        QVERIFY(w.messages().isEmpty());
    }
};

NORVIK_TEST_MAIN(new TestFrmEta)

#include "tst_frmeta.moc"
