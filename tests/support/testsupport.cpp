#include "testsupport.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

DialogGuard::DialogGuard()
{
    qApp->installEventFilter(this);
}

QStringList DialogGuard::takeSeen()
{
    return std::exchange(seen_, {});
}

bool DialogGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (auto *dialog = qobject_cast<QDialog *>(watched)) {
            QString what = dialog->windowTitle();
            if (auto *box = qobject_cast<QMessageBox *>(dialog))
                what += QStringLiteral(": %1 [%2, icon %3]")
                            .arg(box->text(), box->textFormat() == Qt::PlainText
                                                  ? QStringLiteral("plain")
                                                  : QStringLiteral("rich"))
                            .arg(int(box->icon()));
            seen_.append(what);
            QTimer::singleShot(0, dialog, &QDialog::reject);
        }
    }
    return QObject::eventFilter(watched, event);
}

DialogGuard &dialogGuard()
{
    static DialogGuard guard;
    return guard;
}

void GuardedTest::cleanup()
{
    const QStringList seen = dialogGuard().takeSeen();
    if (!seen.isEmpty())
        QFAIL(qPrintable(QStringLiteral("a real dialog appeared: ") + seen.join(u'|')));
}

int runTests(int argc, char **argv, std::initializer_list<QObject *> tests)
{
    dialogGuard();
    int failed = 0;
    for (QObject *test : tests) {
        if (QTest::qExec(test, argc, argv) != 0)
            ++failed;
        delete test;
    }
    return failed;
}
