// Test objects that open a real message box in the ways a test can. Run under the dialog guard,
// every box outside an ExpectedDialogs must fail; check-dialog-guard.sh judges the outcome.

#include "testsupport.h"

#include "app/shell.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include <memory>

namespace {

void realBox()
{
    BoxMessageService().show(nullptr, u"Una finestra vera"_s, MessageIcon::Information);
}

} // namespace

// Declares its own init() and cleanup(), as a test class may for its own reasons.
class HidesNothing : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() {}
    void cleanup() {}
    void boxFromTheMessageService() { realBox(); }
    void boxFromQt() { QMessageBox::warning(nullptr, u"Norvik"_s, u"Avviso"_s); }
};

// The launcher on the real message service: its legal note opens a real box.
class LegalNote : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void realBoxFromTheLauncher()
    {
        TestServices t;
        BoxMessageService box;
        const Services real{box, t.printer, t.clock, numbers::italian()};
        Shell shell(real, [] {});
        shell.showLauncher();
        QTest::mouseClick(shell.launcher()->findChild<QLabel *>(u"lblNote"_s), Qt::LeftButton);
    }
};

// The control: a box that is expected, and a test without any box, both pass.
class ExpectsItsBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void expectedBox()
    {
        ExpectedDialogs expected;
        realBox();
        QCOMPARE(expected.seen().size(), 1);
    }
    void noBox() {}
};

// Its one test passes, but a box appears when it is destroyed, outside any test.
class BoxAfterItsTests : public QObject
{
    Q_OBJECT
public:
    ~BoxAfterItsTests() override { realBox(); }
private Q_SLOTS:
    void passes() {}
};

NORVIK_TEST_MAIN(new HidesNothing, new LegalNote, new ExpectsItsBox, new BoxAfterItsTests)
#include "dialog_guard_probe.moc"
