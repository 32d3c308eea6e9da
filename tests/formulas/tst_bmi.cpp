#include "testsupport.h"

#include "formulas/frmbmi.h"

class TestBodyMass : public GuardedTest
{
    Q_OBJECT
};

QObject *newBodyMassTests()
{
    return new TestBodyMass;
}

#include "tst_bmi.moc"
