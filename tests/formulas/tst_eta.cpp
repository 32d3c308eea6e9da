#include "testsupport.h"

#include "formulas/frmeta.h"

class TestAge : public GuardedTest
{
    Q_OBJECT
};

QObject *newAgeTests()
{
    return new TestAge;
}

#include "tst_eta.moc"
