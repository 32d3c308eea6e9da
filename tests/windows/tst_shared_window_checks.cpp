// What every calculator window must do alike, checked on each window of the registry: Chiudi
// closes it and asks for the launcher; Pulisci empties it, and a second Pulisci changes nothing;
// Tab walks its controls in their order all the way round, Shift+Tab back; every message it
// shows is a box over the window with the application's title and the icon of its case; a
// screen reader finds one focused object at every moment, and a drop-down list opens on the entry
// its list holds.

#include "testsupport.h"
#include "windows.h"

#include "app/shell.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace robustness;

namespace {

void addWindowRows()
{
    QTest::addColumn<int>("window");
    const auto &cases = windowCases();
    for (std::size_t i = 0; i < cases.size(); ++i)
        QTest::newRow(cases[i].tag) << int(i);
}

const WindowCase &fetchedCase()
{
    QFETCH(int, window);
    return windowCases()[std::size_t(window)];
}

QStringList names(const std::vector<const char *> &list)
{
    QStringList out;
    for (const char *name : list)
        out << QString::fromUtf8(name);
    return out;
}

// The control that holds the focus, by name: an editable list holds it in its own text field,
// which has none.
QString focusedName()
{
    QWidget *widget = QApplication::focusWidget();
    while (widget && widget->objectName().isEmpty())
        widget = widget->parentWidget();
    return widget ? widget->objectName() : u"<no focus>"_s;
}

// Everything the user can see change in the window: each control's text, choice, tick, and
// whether it is shown, enabled and focused.
QStringList state(const QWidget *window)
{
    QStringList out;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        QString line = w->objectName() + u' ' + QString::fromLatin1(w->metaObject()->className());
        if (const auto *field = qobject_cast<const QLineEdit *>(w))
            line += u" text="_s + field->text();
        else if (const auto *label = qobject_cast<const QLabel *>(w))
            line += u" text="_s + label->text();
        if (const auto *list = qobject_cast<const QComboBox *>(w))
            line += u" row=%1 of %2"_s.arg(list->currentIndex()).arg(list->count());
        if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            line += button->isChecked() ? u" checked"_s : u" unchecked"_s;
        line += u" visible=%1 enabled=%2 focus=%3"_s.arg(w->isVisible())
                    .arg(w->isEnabled())
                    .arg(w->hasFocus());
        out << line;
    }
    return out;
}

// Activates the window and waits until it is active, so that the keyboard reaches it.
bool activated(QWidget *window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// The inputs valid but for those the message case names, its clicks done, then its button.
void provoke(const Live &live, const MessageCase &m)
{
    live.fillValid();
    for (const auto &[input, text] : m.texts)
        live.set(input, text, false);
    live.click(m.clicks);
    live.click({m.button});
}

void addMessageRows()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("message");
    const auto &cases = windowCases();
    for (std::size_t i = 0; i < cases.size(); ++i)
        for (std::size_t j = 0; j < cases[i].messages.size(); ++j)
            QTest::addRow("%s, %s", cases[i].tag, cases[i].messages[j].tag) << int(i) << int(j);
}

const MessageCase &fetchedMessage(const WindowCase &c)
{
    QFETCH(int, message);
    return c.messages[std::size_t(message)];
}

QList<QComboBox *> shownLists(QWidget *window)
{
    QList<QComboBox *> lists;
    for (QComboBox *list : window->findChildren<QComboBox *>())
        if (list->isVisible() && list->isEnabled())
            lists << list;
    return lists;
}

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    }
    return QMessageBox::NoIcon;
}

} // namespace

class TestSharedWindowChecks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void chiudiClosesAndAsksForTheLauncher_data() { addWindowRows(); }

    void chiudiClosesAndAsksForTheLauncher()
    {
        const WindowCase &c = fetchedCase();
        Live live(c);
        const QPointer<CalculatorWindow> window = live.window();
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        QSignalSpy asked(window.data(), &CalculatorWindow::launcherRequested);
        live.click({"cmdChiudi"});
        QCOMPARE(asked.count(), 1);
        QVERIFY(live.messages().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
    }

    // After a computation Pulisci empties every input field and every result, the lists keeping
    // their texts; pressed again it changes nothing and says nothing. A window without Pulisci
    // has no such button.
    void pulisciEmptiesAndTwiceChangesNothing_data() { addWindowRows(); }

    void pulisciEmptiesAndTwiceChangesNothing()
    {
        const WindowCase &c = fetchedCase();
        Live live(c);
        if (!c.pulisci) {
            QVERIFY(!live.child("cmdPulisci"));
            return;
        }
        live.fillValid();
        live.trigger(0);
        QVERIFY(live.messages().isEmpty());
        QVERIFY(!live.results().join(QString()).isEmpty());
        QStringList lists;
        for (std::size_t i = 0; i < c.inputs.size(); ++i)
            if (c.inputs[i].kind == Kind::Entry)
                lists << live.input(i)->text();

        live.click({"cmdPulisci"});
        QStringList emptied, kept;
        for (std::size_t i = 0; i < c.inputs.size(); ++i)
            (c.inputs[i].kind == Kind::Entry ? kept : emptied) << live.input(i)->text();
        QCOMPARE(emptied, QStringList(emptied.size(), QString()));
        QCOMPARE(kept, lists);
        QCOMPARE(live.results(), QStringList(qsizetype(c.results.size()), QString()));

        const QStringList once = state(live.window());
        live.click({"cmdPulisci"});
        QCOMPARE(state(live.window()), once);
        QVERIFY(live.messages().isEmpty());
        QVERIFY(live.window()->isVisible());
    }

    // The window opens, without a click of its own, with the focus on its first control.
    void opensWithTheFocusOnItsFirstControl_data() { addWindowRows(); }

    void opensWithTheFocusOnItsFirstControl()
    {
        const WindowCase &c = fetchedCase();
        TestServices t;
        const std::unique_ptr<CalculatorWindow> window(
            createCalculatorWindow(c.calculator, t.services));
        window->show();
        QVERIFY(activated(window.get()));
        QTRY_COMPARE(focusedName(), QString::fromUtf8(c.tabOrder.front()));
    }

    // Tab from the first control through every control in order and back to it, the window's
    // clicks done; Shift+Tab the other way round.
    void tabWalk_data() { addWindowRows(); }

    void tabWalk()
    {
        const WindowCase &c = fetchedCase();
        Live live(c);
        QVERIFY(activated(live.window()));
        const QStringList order = names(c.tabOrder);
        live.child(c.tabOrder.front())->setFocus();
        QStringList walked;
        for (qsizetype i = 0; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << focusedName();
        }
        QCOMPARE(walked, order.mid(1) + order.first(1));
        QStringList back;
        for (qsizetype i = 0; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            back << focusedName();
        }
        QCOMPARE(back, QStringList(order.rbegin(), order.rend()));
        QVERIFY(live.messages().isEmpty());
    }

    // One focused object when the window opens, after Down steps a closed list to its next
    // entry, while its drop-down is open (on the list's entry) and after it has closed, and after
    // Pulisci; the drop-down opens on the entry the list holds each time.
    void oneFocusAndDropDownsOpenOnTheirEntry_data() { addWindowRows(); }

    void oneFocusAndDropDownsOpenOnTheirEntry()
    {
        const WindowCase &c = fetchedCase();
        Live live(c);
        QWidget *window = live.window();
        QVERIFY(activated(window));
        const auto oneFocused = [window] {
            const QStringList found = focusedObjects(window);
            return found.size() == 1 ? QString() : u"focused: [%1]"_s.arg(found.join(u", "));
        };
        QTRY_COMPARE(oneFocused(), QString());
        for (QComboBox *list : shownLists(window)) {
            // A choice in an earlier list may have disabled this one.
            if (!list->isEnabled())
                continue;
            const QString name = list->objectName();
            list->setFocus();
            QTRY_COMPARE(oneFocused(), QString());
            for (int step = 0; step < 2; ++step) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
                const int row = list->currentIndex();
                QVERIFY2(row >= 0, qPrintable(name));
                QTRY_COMPARE(oneFocused(), QString());

                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
                QTRY_VERIFY2(list->view()->isVisible(), qPrintable(name));
                QCOMPARE(dropDownRow(list), row);
                QTRY_COMPARE(oneFocused(), QString());

                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                QVERIFY(droppedDownClosed(list));
                QCOMPARE(list->currentIndex(), row);
                QTRY_COMPARE(oneFocused(), QString());
                QCOMPARE(focusedName(), name);
            }
        }
        if (c.pulisci) {
            live.click({"cmdPulisci"});
            QTRY_COMPARE(oneFocused(), QString());
            for (QComboBox *list : shownLists(window)) {
                list->showPopup();
                QTRY_VERIFY(list->view()->isVisible());
                QCOMPARE(dropDownRow(list), list->currentIndex());
                list->hidePopup();
                QVERIFY(droppedDownClosed(list));
                QTRY_COMPARE(oneFocused(), QString());
            }
        }
        QVERIFY(live.messages().isEmpty());
    }

    // Each message once, with its icon, over its window.
    void messageHasTheIconOfItsCase_data() { addMessageRows(); }

    void messageHasTheIconOfItsCase()
    {
        const WindowCase &c = fetchedCase();
        const MessageCase &m = fetchedMessage(c);
        Live live(c);
        provoke(live, m);
        QCOMPARE(live.messages().size(), 1);
        QCOMPARE(live.messages().front().icon, m.icon);
        QCOMPARE(live.messages().front().parent, live.window());
    }

    // The same messages as real message boxes: modal over the window, titled with the
    // application's title, with the icon of their case.
    void messageBoxHasTheApplicationTitle_data() { addMessageRows(); }

    void messageBoxHasTheApplicationTitle()
    {
        const WindowCase &c = fetchedCase();
        const MessageCase &m = fetchedMessage(c);
        BoxMessageService boxes;
        Live live(c, &boxes);
        QStringList titles;
        QList<QMessageBox::Icon> icons;
        QList<QWidget *> parents;
        ExpectedDialogs expected([&](QDialog *dialog) {
            titles << dialog->windowTitle();
            const auto *box = qobject_cast<QMessageBox *>(dialog);
            icons << (box ? box->icon() : QMessageBox::Critical);
            parents << (dialog->isModal() ? dialog->parentWidget() : nullptr);
        });
        provoke(live, m);
        QCOMPARE(expected.seen().size(), 1);
        QCOMPARE(titles, QStringList{messageTitle()});
        QCOMPARE(icons, QList<QMessageBox::Icon>{boxIcon(m.icon)});
        QCOMPARE(parents, QList<QWidget *>{live.window()});
    }
};

NORVIK_TEST_MAIN(new TestSharedWindowChecks)

#include "tst_shared_window_checks.moc"
