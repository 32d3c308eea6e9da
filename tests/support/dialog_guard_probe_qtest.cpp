// A test executable with QtTest's own main() and nothing from the test support but a message
// service: the dialog guard is there all the same. check-dialog-guard.sh judges the outcome.

#include "testsupport.h"

#include <QApplication>
#include <QTest>

class OwnMain : public QObject
{
    Q_OBJECT
public:
    ~OwnMain() override
    {
        BoxMessageService().show(nullptr, u"Dopo le prove"_s, MessageIcon::None);
    }
private Q_SLOTS:
    void box()
    {
        BoxMessageService().show(nullptr, u"Con il main di QtTest"_s, MessageIcon::Information);
    }
    void noBox() {}
};

QTEST_MAIN(OwnMain)
#include "dialog_guard_probe_qtest.moc"
