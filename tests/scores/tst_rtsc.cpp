#include "testsupport.h"

#include "scores/frmrtsc.h"

class TestTrauma : public GuardedTest
{
    Q_OBJECT
};

QObject *newTraumaTests()
{
    return new TestTrauma;
}

#include "tst_rtsc.moc"
