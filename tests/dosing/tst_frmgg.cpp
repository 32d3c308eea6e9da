#include "testsupport.h"

#include "dosing/frmgg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

const QStringList units{u"gocce/min"_s, u"ml/ora"_s};

struct Window : Opened<FrmGG>
{
    QComboBox *unitList() const { return control<QComboBox>("cboScelta"); }
    QStringList entries() const
    {
        QStringList out;
        for (int i = 0; i < unitList()->count(); ++i)
            out << unitList()->itemText(i);
        return out;
    }
    // Chooses an entry as a user does with the keyboard: of two entries, Up reaches the first
    // and Down the second.
    void choose(const QString &unit) const
    {
        unitList()->setFocus();
        QTest::keyClick(unitList(), unit == units[0] ? Qt::Key_Up : Qt::Key_Down);
    }
    void convert(const QString &quantity, const QString &unit) const
    {
        field("txtQuantità")->clear();
        QTest::keyClicks(field("txtQuantità"), quantity);
        choose(unit);
        press("cmdCalcola");
    }
    QStringList shown() const
    {
        return {field("txtRisultato")->text(), field("txtScelta")->text()};
    }
};

// 20 drops per minute converted: 60 ml/ora stands in the results.
struct Converted : Window
{
    Converted() { convert(u"20"_s, units[0]); }
};

} // namespace

class TestFrmGg : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void window_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("20 gocce/min") << u"20"_s << units[0] << QStringList{u"60"_s, units[1]};
        QTest::newRow("7,5 gocce/min") << u"7,5"_s << units[0] << QStringList{u"22,5"_s, units[1]};
        QTest::newRow("33,3 gocce/min")
            << u"33,3"_s << units[0] << QStringList{u"99,89999"_s, units[1]};
        QTest::newRow("100 ml/ora") << u"100"_s << units[1] << QStringList{u"33,33"_s, units[0]};
        QTest::newRow("60 ml/ora") << u"60"_s << units[1] << QStringList{u"20,00"_s, units[0]};
        QTest::newRow("125 ml/ora") << u"125"_s << units[1] << QStringList{u"41,67"_s, units[0]};
        QTest::newRow("blanks around") << u" 20 "_s << units[0] << QStringList{u"60"_s, units[1]};
    }

    void window()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, unit);
        QFETCH(QStringList, shown);
        Converted w; // an earlier result in the other direction is replaced
        w.convert(quantity, unit);
        QCOMPARE(w.shown(), shown);
        QVERIFY(w.messages().isEmpty());
    }

    // Beyond what a gravity set delivers, on either side: the nurse is asked first about the
    // quantity and about the result, the result's line saying what it came from, and «Sì»
    // converts it. 1.200 ml/h is told how to write 1,2, a period grouping the digits; 0,375
    // ml/ora is 0,125 gocce/min, shown as 0,13.
    void unusualRateIsAskedFirst_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("1.200 ml/ora")
            << u"1.200"_s << units[1]
            << u"\"Inserisci la quantità\" vale 1.200: di solito è tra 6 e 600 ml/ora; per i "
               "decimali si usa la virgola, per esempio 1,200.\n"
               "\"Risultato\" vale 400,00 gocce/min: di solito è tra 2 e 200 gocce/min. "
               "Calcolato da: 1.200 ml/ora.\nI valori sono giusti?"_s
            << QStringList{u"400,00"_s, units[0]};
        QTest::newRow("0,375 ml/ora")
            << u"0,375"_s << units[1]
            << u"\"Inserisci la quantità\" vale 0,375: di solito è tra 6 e 600 ml/ora.\n"
               "\"Risultato\" vale 0,13 gocce/min: di solito è tra 2 e 200 gocce/min. "
               "Calcolato da: 0,375 ml/ora.\nI valori sono giusti?"_s
            << QStringList{u"0,13"_s, units[0]};
        QTest::newRow("250 gocce/min")
            << u"250"_s << units[0]
            << u"\"Inserisci la quantità\" vale 250: di solito è tra 2 e 200 gocce/min.\n"
               "\"Risultato\" vale 750 ml/ora: di solito è tra 6 e 600 ml/ora. Calcolato da: 250 "
               "gocce/min.\nI valori sono giusti?"_s
            << QStringList{u"750"_s, units[1]};
    }

    void unusualRateIsAskedFirst()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, unit);
        QFETCH(QString, question);
        QFETCH(QStringList, shown);
        Converted w;
        w.t.messages.answers << true;
        w.convert(quantity, unit);
        QCOMPARE(w.messages().size(), 1);
        QVERIFY(w.messages().front().question);
        QCOMPARE(w.messages().front().text, question);
        QCOMPARE(w.shown(), shown);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("unit"); // the combo text, chosen or typed
        QTest::addColumn<QString>("message");
        QTest::newRow("negative")
            << u"-7,5"_s << units[0]
            << u"Il valore \"-7,5\" inserito in \"Inserisci la quantità\" non è possibile: deve "
               "essere tra 0 e 20000 gocce/min."_s;
        QTest::newRow("letters")
            << u"abc"_s << units[1]
            << u"Il valore \"abc\" inserito in \"Inserisci la quantità\" non è un numero."_s;
        QTest::newRow("blanks only")
            << u"   "_s << units[0]
            << u"Il valore \"   \" inserito in \"Inserisci la quantità\" non è un numero."_s;
        QTest::newRow("read before the unit is looked at")
            << u"1,2,3"_s << QString()
            << u"Il valore \"1,2,3\" inserito in \"Inserisci la quantità\" non è un numero."_s;
        QTest::newRow("beyond single precision")
            << u"1"_s + QString(39, u'0') << units[0]
            << u"Il valore \"1000000000000000000000000000000000000000\" inserito in \"Inserisci "
               "la quantità\" è fuori dall'intervallo ammesso: un numero fino a "
               "3,4\u00A0×\u00A010^38 e, se non è zero, non sotto "
               "1,2\u00A0×\u00A010^-38, senza contare il segno."_s;
        QTest::newRow("result beyond single precision")
            << u"200000000000000000000000000000000000000"_s << units[0]
            << u"Impossibile convertire: la velocità in ml/ora \"Inserisci la quantità\" × 60 ÷ "
               "20 vale 2E+38 × 60 ÷ 20, fuori dall'intervallo ammesso: un numero fino a "
               "3,4\u00A0×\u00A010^38 e, se non è zero, non sotto "
               "1,2\u00A0×\u00A010^-38, senza contare il segno."_s;
    }

    void failures()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, unit);
        QFETCH(QString, message);
        Converted w;
        QCOMPARE(w.shown(), (QStringList{u"60"_s, units[1]}));
        w.field("txtQuantità")->setText(quantity);
        w.unitList()->setEditText(unit);
        w.press("cmdCalcola");
        QCOMPARE(w.messages().size(), 1);
        QCOMPARE(w.messages().front().text, message);
        QCOMPARE(w.messages().front().icon, MessageIcon::Exclamation);
        QCOMPARE(w.shown(), (QStringList{QString(), QString()})); // no earlier result stays
        QCOMPARE(w.field("txtQuantità")->text(), quantity);
        QCOMPARE(w.unitList()->currentText(), unit);
    }

    void emptyQuantityKeepsTheEarlierResult()
    {
        Converted w;
        w.field("txtQuantità")->clear();
        w.choose(units[1]);
        w.press("cmdCalcola");
        QCOMPARE(w.messages().size(), 1);
        QCOMPARE(w.messages().front().text, u"Devi scrivere la quantità"_s);
        QCOMPARE(w.messages().front().icon, MessageIcon::Information);
        QCOMPARE(w.shown(), (QStringList{u"60"_s, units[1]}));
        QCOMPARE(w.unitList()->currentText(), units[1]);
    }

    void opensWithItsTwoUnits()
    {
        Window w;
        QCOMPARE(w.entries(), units);
        QCOMPARE(w.unitList()->currentText(), units[0]);
        QVERIFY(w.unitList()->isEditable());
        for (const char *name : {"txtQuantità", "txtRisultato", "txtScelta"})
            QCOMPARE(w.field(name)->text(), QString());

        // A message box closing, leaving and coming back: the list is not filled again.
        w.press("cmdCalcola");
        w.window->activateWindow();
        w.window->hide();
        w.window->show();
        QEvent event(QEvent::WindowActivate);
        QApplication::sendEvent(w.window, &event);
        QCOMPARE(w.entries(), units);

        // A new opening starts afresh with the same two entries.
        Window again;
        QCOMPARE(again.entries(), units);
    }

    void unitChosenFromTheList()
    {
        Window w;
        QTest::keyClicks(w.field("txtQuantità"), u"100"_s);
        w.unitList()->setFocus();
        QTest::keyClick(w.unitList(), Qt::Key_Down);
        QCOMPARE(w.unitList()->currentText(), units[1]);
        w.press("cmdCalcola");
        QCOMPARE(w.shown(), (QStringList{u"33,33"_s, units[0]}));

        // Through the drop-down: open it, Up to the first entry, Enter.
        w.unitList()->showPopup();
        QAbstractItemView *popup = w.unitList()->view();
        QVERIFY(QTest::qWaitForWindowExposed(popup->window()));
        QTest::keyClick(popup, Qt::Key_Up);
        QTest::keyClick(popup, Qt::Key_Return);
        QCOMPARE(w.unitList()->currentText(), units[0]);
        w.press("cmdCalcola");
        QCOMPARE(w.shown(), (QStringList{u"300"_s, units[1]}));
        QCOMPARE(w.entries(), units);
    }

    void typedUnits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("unit"); // the combo text when Calcola is pressed
        QTest::addColumn<QStringList>("shown");
        const QStringList none{QString(), QString()}; // emptied, with a message
        QTest::newRow("m completes to ml/ora")
            << u"m"_s << units[1] << QStringList{u"2,00"_s, units[0]};
        QTest::newRow("g completes to gocce/min")
            << u"g"_s << units[0] << QStringList{u"18"_s, units[1]};
        QTest::newRow("ML/ORA in capitals becomes the entry")
            << u"ML/ORA"_s << units[1] << QStringList{u"2,00"_s, units[0]};
        QTest::newRow("edited: gocce/minuti") << u"gocce/minuti"_s << u"gocce/minuti"_s << none;
        QTest::newRow("edited: ml/h") << u"ml/h"_s << u"ml/h"_s << none;
        QTest::newRow("emptied") << QString() << QString() << none;
    }

    // The unit field typed into: completed to an entry, or some other text that converts
    // nothing: the earlier result is emptied and one message says to choose a unit. The list
    // keeps its two entries whatever is typed.
    void typedUnits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, unit);
        QFETCH(QStringList, shown);
        Converted w;
        w.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window));
        w.field("txtQuantità")->setText(u"6"_s);
        QLineEdit *edit = w.unitList()->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"cmdCalcola"_s);
        QCOMPARE(w.unitList()->currentText(), unit);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(w.shown(), shown);
        if (shown.front().isEmpty()) {
            QCOMPARE(w.messages().size(), 1);
            QCOMPARE(w.messages().front().text,
                     u"Impossibile convertire: in \"Seleziona la conversione\" scegli "
                     u"\"gocce/min\" o \"ml/ora\"."_s);
            QCOMPARE(w.messages().front().icon, MessageIcon::Exclamation);
            QCOMPARE(w.field("txtQuantità")->text(), u"6"_s);
        } else {
            QVERIFY(w.messages().isEmpty());
        }
        QCOMPARE(w.entries(), units);
    }

    void pulisciLeavesTheUnit()
    {
        Window w;
        w.convert(u"100"_s, units[1]);
        w.press("cmdPulisci");
        QCOMPARE(w.unitList()->currentText(), units[1]);
        QCOMPARE(w.entries(), units);
    }

    void note()
    {
        Window w;
        w.press("cmdNote");
        QCOMPARE(w.messages().size(), 1);
        QCOMPARE(w.messages().front().text, u"1 ml = 20 gtt"_s);
    }

    void layoutNamesAndKeyboard()
    {
        Window w;
        QCOMPARE(w.window->objectName(), u"frmGG"_s);
        QCOMPARE(w.window->windowTitle(), u"Conversione gocce e millilitri"_s);
        QCOMPARE(w.window->size(), QSize(297, 199));
        QCOMPARE(w.field("txtQuantità")->accessibleName(), u"Inserisci la quantità"_s);
        QCOMPARE(w.unitList()->accessibleName(), u"Seleziona la conversione"_s);
        QCOMPARE(w.control<QLabel>("Label1")->buddy(), w.unitList());
        QCOMPARE(w.field("txtRisultato")->accessibleName(), u"Risultato"_s);
        QCOMPARE(w.field("txtScelta")->accessibleName(), u"Unità del risultato"_s);
        for (const char *name : {"txtRisultato", "txtScelta"}) {
            QCOMPARE(w.field(name)->palette().color(QPalette::Base), QColor(255, 224, 192));
            QVERIFY(w.field(name)->font().bold());
        }
        QVERIFY(w.field("txtQuantità")->font().bold());
        QVERIFY(w.unitList()->font().bold());
        QVERIFY(w.field("txtQuantità")->alignment() & Qt::AlignHCenter);

        w.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window));
        // Enter in the quantity presses nothing; Enter on the focused Calcola converts.
        w.field("txtQuantità")->setFocus();
        w.field("txtQuantità")->setText(u"20"_s);
        QTest::keyClick(w.field("txtQuantità"), Qt::Key_Return);
        QCOMPARE(w.field("txtRisultato")->text(), QString());
        QTest::keyClick(w.field("txtQuantità"), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(w.shown(), (QStringList{u"60"_s, units[1]}));
    }
};

NORVIK_TEST_MAIN(new TestFrmGg)

#include "tst_frmgg.moc"
