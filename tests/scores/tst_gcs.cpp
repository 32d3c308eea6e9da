#include "testsupport.h"

#include "scores/frmgcs.h"

class TestGlasgow : public GuardedTest
{
    Q_OBJECT
};

QObject *newGlasgowTests()
{
    return new TestGlasgow;
}

#include "tst_gcs.moc"
