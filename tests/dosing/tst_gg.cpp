#include "testsupport.h"

#include "dosing/frmgg.h"

class TestDrops : public GuardedTest
{
    Q_OBJECT
};

QObject *newDropsTests()
{
    return new TestDrops;
}

#include "tst_gg.moc"
