#include "testsupport.h"

#include "probewindow.h"

#include "common/calculatorwindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

class TestCalculatorWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void openingStepsRunOncePerOpening();
    void printingFailureLeavesTheWindowUnchanged();
    void onePrintAtATimePerWindow();
    void windowClosedWhilePrinting();
    void textThatWouldBeCutIsRefused_data();
    void textThatWouldBeCutIsRefused();
    void resultFieldsAreSkippedByTab();
};

void TestCalculatorWindow::openingStepsRunOncePerOpening()
{
    TestServices t;
    ProbeWindow window(t.services);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(window.openings, 0);
    window.show();
    QCOMPARE(window.openings, 1);
    QTest::mouseClick(window.findChild<QPushButton *>(u"cmdCalcola"_s), Qt::LeftButton);
    QCOMPARE(t.messages.messages.size(), 1);
    window.hide();
    window.show();
    window.activateWindow();
    QCOMPARE(window.openings, 1);
}

void TestCalculatorWindow::printingFailureLeavesTheWindowUnchanged()
{
    TestServices t;
    ProbeWindow window(t.services);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    window.field->setText(u"12"_s);
    window.result->setText(u"34"_s);
    auto *stampa = window.findChild<QPushButton *>(u"cmdStampa"_s);

    QTest::mouseClick(stampa, Qt::LeftButton);
    QCOMPARE(t.printer.pages.size(), 1);
    QCOMPARE(t.printer.pages.front().image.deviceIndependentSize().toSize(), window.size());
    QVERIFY(t.messages.messages.isEmpty());

    t.printer.outcome =
        PrintOutcome::notPrinted(u"non è configurata nessuna stampante predefinita"_s);
    QTest::mouseClick(stampa, Qt::LeftButton);
    QCOMPARE(t.messages.messages.size(), 1);
    QCOMPARE(t.messages.messages.front().text,
             u"La stampa non è stata eseguita: non è configurata nessuna stampante predefinita."_s);
    QCOMPARE(t.messages.messages.front().icon, MessageIcon::Exclamation);
    QVERIFY(window.isVisible());
    QCOMPARE(window.field->text(), u"12"_s);
    QCOMPARE(window.result->text(), u"34"_s);
}

void TestCalculatorWindow::onePrintAtATimePerWindow()
{
    TestServices t;
    t.printer.holding = true;
    ProbeWindow window(t.services);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    auto *stampa = window.findChild<QPushButton *>(u"cmdStampa"_s);

    // While the print runs, Stampa is greyed, the window shows it is busy and further presses
    // queue nothing; the window still takes typing.
    QTest::mouseClick(stampa, Qt::LeftButton);
    QVERIFY(!stampa->isEnabled());
    QCOMPARE(window.cursor().shape(), Qt::BusyCursor);
    QTest::mouseClick(stampa, Qt::LeftButton);
    stampa->click();
    QTest::keyClicks(window.field, u"5"_s);
    QCOMPARE(window.field->text(), u"5"_s);
    QCOMPARE(t.printer.pages.size(), 1);

    // Its end gives Stampa back, with the message of a failure.
    t.printer.finish(PrintOutcome::notPrinted(u"il servizio di stampa non risponde"_s));
    QVERIFY(stampa->isEnabled());
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(t.messages.messages.size(), 1);
    QCOMPARE(t.messages.messages.front().text,
             u"La stampa non è stata eseguita: il servizio di stampa non risponde."_s);
    QCOMPARE(t.messages.messages.front().parent, &window);

    // From the keyboard: greying Stampa moves the focus on, and its end brings it back.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    stampa->setFocus();
    QTest::keyClick(stampa, Qt::Key_Space);
    QCOMPARE(t.printer.pages.size(), 2);
    QVERIFY(!stampa->hasFocus());
    t.printer.finish(PrintOutcome::printed());
    QVERIFY(stampa->hasFocus());
    QCOMPARE(t.messages.messages.size(), 1);
}

void TestCalculatorWindow::windowClosedWhilePrinting()
{
    // Calculator windows are deleted when they close: a print that ends afterwards still says
    // what became of the page, naming the window, and touches nothing that is gone.
    TestServices t;
    t.printer.holding = true;
    auto *window = new ProbeWindow(t.services);
    window->setWindowTitle(u"Sonda"_s);
    window->show();
    QTest::mouseClick(window->findChild<QPushButton *>(u"cmdStampa"_s), Qt::LeftButton);
    QTest::mouseClick(window->findChild<QPushButton *>(u"cmdStampa"_s), Qt::LeftButton);
    delete window;
    t.printer.finish(PrintOutcome::notPrinted(u"la stampante \"X\" è ferma"_s));
    QCOMPARE(t.messages.messages.size(), 1);
    QCOMPARE(t.messages.messages.front().text,
             u"La stampa di \"Sonda\" non è stata eseguita: la stampante \"X\" è ferma."_s);
    QCOMPARE(t.messages.messages.front().parent, nullptr);

    // A page that waits is still reported, and can be cancelled, once its window has gone.
    window = new ProbeWindow(t.services);
    window->setWindowTitle(u"Sonda"_s);
    window->show();
    QTest::mouseClick(window->findChild<QPushButton *>(u"cmdStampa"_s), Qt::LeftButton);
    delete window;
    t.messages.answers = {true};
    t.printer.finish(PrintOutcome::waiting(u"la stampante è senza carta"_s, u"X"_s, 7));
    QCOMPARE(t.messages.messages.size(), 3);
    QVERIFY(t.messages.messages[1].question);
    QCOMPARE(t.messages.messages[1].text,
             u"La pagina di \"Sonda\" è in attesa sulla stampante \"X\": la stampante è senza "
             "carta.\nAnnullare la stampa?"_s);
    QCOMPARE(t.printer.cancels.size(), 1);
    QCOMPARE(t.messages.messages[2].text,
             u"La stampa di \"Sonda\" è stata annullata: la pagina non sarà stampata."_s);
    QCOMPARE(t.messages.messages[2].parent, nullptr);
}

void TestCalculatorWindow::textThatWouldBeCutIsRefused_data()
{
    // What the field holds, with its cursor at the end, and what the user adds there.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("added");
    QTest::addColumn<bool>("taken");
    const QString full(32767, u'9');
    QTest::newRow("1 MB paste") << QString() << QString(1 << 20, u'1') << false;
    QTest::newRow("one more than it holds") << QString() << QString(32768, u'1') << false;
    QTest::newRow("exactly what it holds") << QString() << full << true;
    QTest::newRow("added to a text, one too many") << u"12"_s << QString(32766, u'1') << false;
    QTest::newRow("added to a text, up to the brim") << u"12"_s << QString(32765, u'1') << true;
    QTest::newRow("a key typed into a full field") << full << u"5"_s << false;
}

void TestCalculatorWindow::textThatWouldBeCutIsRefused()
{
    QFETCH(QString, before);
    QFETCH(QString, added);
    QFETCH(bool, taken);
    TestServices t;
    ProbeWindow window(t.services);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    // Input fields and result fields alike.
    for (QLineEdit *field : {window.field, window.result}) {
        t.messages.messages.clear();
        field->setText(before);
        field->end(false);
        field->insert(added); // as a paste, a drop or a key does
        QCoreApplication::processEvents();
        if (taken) {
            QCOMPARE(field->text(), before + added);
            QVERIFY(t.messages.messages.isEmpty());
            continue;
        }
        QCOMPARE(field->text().size(), before.size());
        QCOMPARE(field->text(), before);
        QCOMPARE(t.messages.messages.size(), 1);
        // The probe's fields have no accessible name: the message names no field.
        QCOMPARE(t.messages.messages.front().text,
                 u"Il testo inserito è troppo lungo: un campo contiene al massimo 32767 caratteri. "
                 "Il campo non è stato cambiato."_s);
    }
}

void TestCalculatorWindow::resultFieldsAreSkippedByTab()
{
    TestServices t;
    ProbeWindow window(t.services);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.field->setFocus();
    QStringList order;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order, (QStringList{u"cmdCalcola"_s, u"cmdStampa"_s, u"cmdChiudi"_s, u"txtProbe"_s}));
}

NORVIK_TEST_MAIN(new TestCalculatorWindow)

#include "tst_calculatorwindow.moc"
