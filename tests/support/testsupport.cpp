#include "testsupport.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

QString describe(QDialog *dialog)
{
    QString what = dialog->windowTitle();
    if (auto *box = qobject_cast<QMessageBox *>(dialog))
        what += QStringLiteral(": %1 [%2, icon %3]")
                    .arg(box->text(), box->textFormat() == Qt::PlainText ? QStringLiteral("plain")
                                                                         : QStringLiteral("rich"))
                    .arg(int(box->icon()));
    return what;
}

// Every test executable links this file: the guard is on as soon as its application exists,
// whatever its main() does, and a dialog seen outside any test ends it with a failure at the
// latest when the application goes.
void installDialogGuard()
{
    DialogGuard::instance();
    qAddPostRoutine([] {
        const QStringList stray = DialogGuard::instance().takeStray();
        if (!stray.isEmpty()) {
            std::fprintf(stderr, "FAIL! a real dialog appeared outside any test: %s\n",
                         qPrintable(stray.join(u'|')));
            std::fflush(stderr);
            std::_Exit(1);
        }
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installDialogGuard)

DialogGuard::DialogGuard()
{
    // Not qApp, which casts to QApplication: a test without widgets has a core application only.
    QCoreApplication::instance()->installEventFilter(this);
}

DialogGuard &DialogGuard::instance()
{
    static DialogGuard guard;
    return guard;
}

QStringList DialogGuard::takeStray()
{
    return std::exchange(stray_, {});
}

bool DialogGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (auto *dialog = qobject_cast<QDialog *>(watched)) {
            const QString what = describe(dialog);
            int closeAfterMs = 0;
            if (expected_) {
                closeAfterMs = expected_->closeAfterMs_;
                expected_->seen_.append(what);
                if (expected_->inspect_)
                    expected_->inspect_(dialog);
            } else if (QTest::currentTestFunction()) {
                QTest::qFail(qPrintable(QStringLiteral("a real dialog appeared: ") + what),
                             __FILE__, __LINE__);
            } else {
                stray_.append(what);
            }
            QTimer::singleShot(closeAfterMs, dialog, &QDialog::reject);
        }
    }
    return QObject::eventFilter(watched, event);
}

ExpectedDialogs::ExpectedDialogs(std::function<void(QDialog *)> inspect, int closeAfterMs)
    : inspect_(std::move(inspect)), closeAfterMs_(closeAfterMs),
      outer_(DialogGuard::instance().expected_)
{
    DialogGuard::instance().expected_ = this;
}

ExpectedDialogs::~ExpectedDialogs()
{
    DialogGuard::instance().expected_ = outer_;
}

int runTests(int argc, char **argv, std::initializer_list<QObject *> tests)
{
    DialogGuard &guard = DialogGuard::instance();
    int failed = 0;
    for (QObject *test : tests) {
        if (QTest::qExec(test, argc, argv) != 0)
            ++failed;
        delete test;
    }
    const QStringList stray = guard.takeStray();
    if (!stray.isEmpty()) {
        std::fprintf(stderr, "FAIL! a real dialog appeared outside any test: %s\n",
                     qPrintable(stray.join(u'|')));
        ++failed;
    }
    return failed;
}

QStringList focusedObjects(QWidget *window)
{
    QStringList found;
    // Every object that reports the focused state, a container of the focused one included: a
    // screen reader takes each for the focus. An open drop-down's entry is the focus of its
    // list view, as the view's active entry: the view counts as that one.
    std::function<bool(QAccessibleInterface *, int)> walk = [&](QAccessibleInterface *a, int depth) {
        if (!a || depth > 16)
            return false;
        bool itemFocused = false;
        for (int i = 0; i < a->childCount(); ++i) {
            QAccessibleInterface *child = a->child(i);
            if (walk(child, depth + 1) && child && child->role() == QAccessible::ListItem)
                itemFocused = true;
        }
        if (!a->state().focused)
            return false;
        if (itemFocused && a->role() == QAccessible::List)
            return true;
        const QString name = a->object() && !a->object()->objectName().isEmpty()
                                 ? a->object()->objectName()
                                 : a->text(QAccessible::Name);
        found << u"role %1 %2"_s.arg(int(a->role())).arg(name);
        return true;
    };
    walk(QAccessible::queryAccessibleInterface(window), 0);
    return found;
}

int dropDownRow(const QComboBox *list)
{
    return list->view()->currentIndex().row();
}

bool droppedDownClosed(QComboBox *list)
{
    if (!QTest::qWaitFor([list] { return !list->view()->isVisible(); }))
        return false;
    QWidget *window = list->window();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}
