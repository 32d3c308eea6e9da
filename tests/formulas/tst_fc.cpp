#include "testsupport.h"

#include "formulas/frmfc.h"

class TestHeartRate : public GuardedTest
{
    Q_OBJECT
};

QObject *newHeartRateTests()
{
    return new TestHeartRate;
}

#include "tst_fc.moc"
