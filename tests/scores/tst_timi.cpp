#include "testsupport.h"

#include "scores/frmtimi.h"

class TestTimi : public GuardedTest
{
    Q_OBJECT
};

QObject *newTimiTests()
{
    return new TestTimi;
}

#include "tst_timi.moc"
