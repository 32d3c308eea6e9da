#include "testsupport.h"

#include "dosing/frmui.h"

class TestUnits : public GuardedTest
{
    Q_OBJECT
};

QObject *newUnitsTests()
{
    return new TestUnits;
}

#include "tst_ui.moc"
