#include "testsupport.h"

#include "dosing/frmgamma.h"

class TestGamma : public GuardedTest
{
    Q_OBJECT
};

QObject *newGammaTests()
{
    return new TestGamma;
}

#include "tst_gamma.moc"
