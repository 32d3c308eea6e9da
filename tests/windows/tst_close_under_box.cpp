// A window closed while one of its own message boxes is open: by its Chiudi through the
// accessibility action a screen reader or voice control uses on the window behind the box, or
// by the launcher's exit. The box closes first, the handler that opened it returns on a live
// window, and the window is destroyed after that. Run under AddressSanitizer too, where a
// window destroyed under its box is a report, not a lucky survival.

#include "testsupport.h"
#include "windows.h"

#include "app/shell.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>

using namespace robustness;

namespace {

// Every window with each box it shows: each of its messages (the note, the refusals), and the
// question about an unusual value where it reads numbers.
void addBoxRows()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("message"); // -1: the question
    const auto &cases = windowCases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        for (std::size_t j = 0; j < cases[i].messages.size(); ++j)
            QTest::addRow("%s, %s", cases[i].tag, cases[i].messages[j].tag) << int(i) << int(j);
        if (cases[i].unusual)
            QTest::addRow("%s, question", cases[i].tag) << int(i) << -1;
    }
}

// Opens the box of the row: the inputs valid but for what its case names, then its button.
void openBox(const WindowCase &c, int message, QWidget *window)
{
    const auto input = [&](std::size_t i) {
        QWidget *widget = window->findChild<QWidget *>(QString::fromUtf8(c.inputs[i].name));
        if (auto *list = qobject_cast<QComboBox *>(widget))
            return list->lineEdit();
        return qobject_cast<QLineEdit *>(widget);
    };
    const auto press = [window](const char *name) {
        QTest::mouseClick(window->findChild<QAbstractButton *>(QString::fromUtf8(name)),
                          Qt::LeftButton, {}, QPoint(6, 6));
    };
    for (std::size_t i = 0; i < c.inputs.size(); ++i)
        input(i)->setText(c.inputs[i].valid);
    if (message < 0) {
        input(c.unusual->first)->setText(c.unusual->second);
        press(c.trigger == Trigger::Calcola ? "cmdCalcola" : c.inputs.front().name);
        return;
    }
    const MessageCase &m = c.messages[std::size_t(message)];
    for (const auto &[i, text] : m.texts)
        input(i)->setText(text);
    for (const char *name : m.clicks)
        press(name);
    press(m.button);
}

// Presses `button` as assistive technology does: through its accessible action, which lands a
// moment later, as a click.
void pressByAction(QWidget *button)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible && accessible->actionInterface());
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

} // namespace

class TestCloseUnderBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void chiudiUnderTheWindowsBox_data() { addBoxRows(); }

    void chiudiUnderTheWindowsBox()
    {
        QFETCH(int, window);
        QFETCH(int, message);
        const WindowCase &c = windowCases()[std::size_t(window)];
        BoxMessageService boxes;
        Live live(c, &boxes);
        const QPointer<CalculatorWindow> shown = live.window();
        QSignalSpy launcher(shown.data(), &CalculatorWindow::launcherRequested);
        bool closedUnderTheBox = false;
        ExpectedDialogs expected([&](QDialog *box) {
            // Once the box's event loop runs, before the guard closes it.
            QTimer::singleShot(0, box, [&, open = QPointer<QDialog>(box)] {
                pressByAction(shown->findChild<QWidget *>(u"cmdChiudi"_s));
                // The press lands a moment later, with the box open; the close takes it away.
                QTRY_VERIFY(!shown || !shown->isVisible());
                closedUnderTheBox = true;
                QVERIFY(shown); // not destroyed while its box's handler waits
                QVERIFY(!open || !open->isVisible());
            });
        });
        openBox(c, message, live.window());
        QCOMPARE(expected.seen().size(), 1);
        QVERIFY(closedUnderTheBox);
        QCOMPARE(launcher.count(), 1);
        // Gone once its handler has returned to the event loop.
        QTRY_VERIFY(shown.isNull());
        for (QWidget *left : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QMessageBox *>(left));
    }

    // The launcher's exit pressed, by its action, while a calculator's box is open: every
    // window closes, the box first, and none is destroyed under a handler.
    void exitUnderACalculatorsBox_data() { addBoxRows(); }

    void exitUnderACalculatorsBox()
    {
        QFETCH(int, window);
        QFETCH(int, message);
        const WindowCase &c = windowCases()[std::size_t(window)];
        BoxMessageService boxes;
        TestServices t;
        const Services services{boxes, t.printer, t.clock, numbers::italian()};
        int ended = 0;
        RaiseNoticesMuted muted;
        Shell shell(services, [&ended] { ++ended; });
        shell.showLauncher();
        shell.open(c.calculator);
        const QPointer<CalculatorWindow> calculator = shell.window(c.calculator);
        const QPointer<QWidget> launcher = shell.launcher();
        QVERIFY(calculator && launcher);
        for (const char *name : c.clicks)
            QTest::mouseClick(calculator->findChild<QAbstractButton *>(QString::fromUtf8(name)),
                              Qt::LeftButton, {}, QPoint(6, 6));
        ExpectedDialogs expected([&](QDialog *box) {
            QTimer::singleShot(0, box, [&] {
                pressByAction(launcher->findChild<QWidget *>(u"cmdEsci"_s));
                QTRY_COMPARE(ended, 1);
                QVERIFY(calculator);
                QVERIFY(!calculator->isVisible());
            });
        });
        openBox(c, message, calculator);
        QCOMPARE(expected.seen().size(), 1);
        QCOMPARE(ended, 1);
        QTRY_VERIFY(calculator.isNull() && launcher.isNull());
    }
};

NORVIK_TEST_MAIN(new TestCloseUnderBox)

#include "tst_close_under_box.moc"
