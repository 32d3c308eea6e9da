#include "testsupport.h"

#include "formulas/frmqtc.h"

class TestQtc : public GuardedTest
{
    Q_OBJECT
};

QObject *newQtcTests()
{
    return new TestQtc;
}

#include "tst_qtc.moc"
