#include "testsupport.h"

#include "formulas/qtc.h"

#include <QTest>

#include <limits>

namespace {

constexpr int zeroRr = -1;
constexpr int negativeRr = -2;
constexpr int outOfRange = -3;

} // namespace

class TestQtc : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bazett_data()
    {
        QTest::addColumn<float>("qt");
        QTest::addColumn<float>("rr");
        QTest::addColumn<double>("qtc"); // the float nearest to this
        QTest::addColumn<int>("error");  // 0, or the error expected
        QTest::newRow("0.40 / sqrt 0.80") << 0.40f << 0.80f << 0.4472136 << 0;
        QTest::newRow("R-R of one") << 0.36f << 1.0f << 0.36 << 0;
        QTest::newRow("0.57 / sqrt 1.44, the float nearest 0.475") << 0.57f << 1.44f << 0.475 << 0;
        QTest::newRow("0.5 / sqrt 0.25") << 0.5f << 0.25f << 1.0 << 0;
        QTest::newRow("QT of zero") << 0.0f << 0.8f << 0.0 << 0;
        QTest::newRow("negative QT") << -0.4f << 0.8f << -0.4472136 << 0;
        QTest::newRow("milliseconds") << 400.0f << 800.0f << 14.142136 << 0;
        QTest::newRow("R-R of zero") << 0.4f << 0.0f << 0.0 << zeroRr;
        QTest::newRow("QT and R-R of zero") << 0.0f << 0.0f << 0.0 << zeroRr;
        QTest::newRow("R-R of minus zero") << 0.4f << -0.0f << 0.0 << zeroRr;
        QTest::newRow("negative R-R") << 0.4f << -0.8f << 0.0 << negativeRr;
        QTest::newRow("smallest negative R-R")
            << 0.4f << -std::numeric_limits<float>::denorm_min() << 0.0 << negativeRr;
        QTest::newRow("quotient beyond float")
            << std::numeric_limits<float>::max() << 1e-30f << 0.0 << outOfRange;
        QTest::newRow("largest QT, R-R of one") << std::numeric_limits<float>::max() << 1.0f
                                                << double(std::numeric_limits<float>::max()) << 0;
    }

    void bazett()
    {
        QFETCH(float, qt);
        QFETCH(float, rr);
        QFETCH(double, qtc);
        QFETCH(int, error);
        const auto result = formulas::correctedQt(qt, rr);
        if (error == 0) {
            QVERIFY(std::holds_alternative<float>(result));
            // Compared as doubles, whose fuzz is far below one step between floats: exact.
            QCOMPARE(double(std::get<float>(result)), double(float(qtc)));
            return;
        }
        QVERIFY(std::holds_alternative<formulas::QtcError>(result));
        const formulas::QtcError expected = error == zeroRr       ? formulas::QtcError::ZeroRr
                                            : error == negativeRr ? formulas::QtcError::NegativeRr
                                                                  : formulas::QtcError::OutOfRange;
        QCOMPARE(std::get<formulas::QtcError>(result), expected);
    }

    // The quotient is taken in double precision and stored once in single precision.
    void quotientRoundedOnceToSingle()
    {
        const float qt = 0.44f, rr = 0.64f;
        const float expected = float(double(qt) / std::sqrt(double(rr)));
        const auto result = formulas::correctedQt(qt, rr);
        QVERIFY(std::holds_alternative<float>(result));
        QCOMPARE(double(std::get<float>(result)), double(expected));
    }
};

NORVIK_TEST_MAIN(new TestQtc)

#include "tst_qtc.moc"
