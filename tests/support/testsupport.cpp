#include "testsupport.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstdio>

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

} // namespace

DialogGuard::DialogGuard()
{
    qApp->installEventFilter(this);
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
            if (expected_) {
                expected_->seen_.append(what);
                if (expected_->inspect_)
                    expected_->inspect_(dialog);
            } else if (running_ && QTest::currentTestFunction()) {
                QTest::qFail(qPrintable(QStringLiteral("a real dialog appeared: ") + what),
                             __FILE__, __LINE__);
            } else {
                stray_.append(what);
            }
            QTimer::singleShot(0, dialog, &QDialog::reject);
        }
    }
    return QObject::eventFilter(watched, event);
}

ExpectedDialogs::ExpectedDialogs(std::function<void(QDialog *)> inspect)
    : inspect_(std::move(inspect)), outer_(DialogGuard::instance().expected_)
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
        guard.setRunning(true);
        if (QTest::qExec(test, argc, argv) != 0)
            ++failed;
        guard.setRunning(false);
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
