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

    // The published worked values of the four formulas, to a tenth of a millisecond, at three
    // heart rates: the R-R interval is 60 / rate. The window shows them rounded to whole ms.
    void fourFormulas_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("qt");               // ms
        QTest::addColumn<QList<double>>("published"); // Bazett, Fridericia, Framingham, Hodges
        QTest::addColumn<QList<double>>("shown");
        QTest::newRow("112 b/min, QT 334 ms")
            << 112.0 << 334.0 << QList<double>{456.3, 411.2, 405.5, 425.0}
            << QList<double>{456, 411, 406, 425};
        QTest::newRow("88 b/min, QT 278 ms")
            << 88.0 << 278.0 << QList<double>{336.7, 315.9, 327.0, 327.0}
            << QList<double>{337, 316, 327, 327};
        QTest::newRow("47 b/min, QT 402 ms")
            << 47.0 << 402.0 << QList<double>{355.8, 370.6, 359.4, 379.3}
            << QList<double>{356, 371, 359, 379};
    }

    void fourFormulas()
    {
        using namespace formulas::qtc;
        QFETCH(double, rate);
        QFETCH(double, qt);
        QFETCH(QList<double>, published);
        QFETCH(QList<double>, shown);
        const double rr = 60.0 / rate;
        QCOMPARE(heartRate(rr), rate);
        const Corrections c = corrections(qt / 1000.0, rr);
        QCOMPARE(c.rate, rate);
        for (qsizetype i = 0; i < published.size(); ++i) {
            const double ms = correctedMs(allFormulas[i], qt / 1000.0, rr);
            QVERIFY2(std::abs(ms - published[i]) <= 0.05 + 1e-9,
                     qPrintable(name(allFormulas[i]) + u' ' + QString::number(ms)));
            QCOMPARE(c.ms[i], shown[i]);
        }
    }

    // The line in words: the formulas beyond 500 ms, those prolonged for the sex chosen (the
    // men's 450 ms where none is chosen), or that none is; Bazett's caveat outside 60-100 b/min.
    void thresholdLine_data()
    {
        using formulas::qtc::Sex;
        QTest::addColumn<QList<double>>("ms");
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("sex");
        QTest::addColumn<QString>("line");
        const QString none450 =
            u"Nessun QTc prolungato: tutti sotto 450 ms, il limite per un uomo."_s;
        QTest::newRow("449 everywhere, a man")
            << QList<double>{449, 449, 449, 449} << 75.0 << int(Sex::Male) << none450;
        QTest::newRow("450: prolonged for a man")
            << QList<double>{450, 449, 449, 449} << 75.0 << int(Sex::Male)
            << u"QTc prolungato per un uomo (450 ms o più): Bazett."_s;
        QTest::newRow("455: not for a woman")
            << QList<double>{455, 449, 449, 449} << 75.0 << int(Sex::Female)
            << u"Nessun QTc prolungato: tutti sotto 460 ms, il limite per una donna."_s;
        QTest::newRow("460: prolonged for a woman")
            << QList<double>{460, 461, 459, 449} << 75.0 << int(Sex::Female)
            << u"QTc prolungato per una donna (460 ms o più): Bazett e Fridericia."_s;
        QTest::newRow("455, sex not given: the men's limit")
            << QList<double>{455, 451, 450, 449} << 75.0 << int(Sex::NotGiven)
            << u"QTc prolungato per un uomo (450 ms o più; per una donna 460 ms): Bazett, "
               "Fridericia e Framingham."_s;
        QTest::newRow("500 is not above 500")
            << QList<double>{500, 501, 470, 440} << 75.0 << int(Sex::Female)
            << u"QTc oltre 500 ms, rischio alto di torsione di punta: Fridericia. QTc prolungato "
               "per una donna (460 ms o più): Bazett e Framingham."_s;
        QTest::newRow("fast: Bazett over-estimates")
            << QList<double>{456, 411, 406, 425} << 112.0 << int(Sex::Female)
            << u"Nessun QTc prolungato: tutti sotto 460 ms, il limite per una donna. Frequenza "
               "sopra 100 b/min: Bazett sovrastima il QTc, valgono Fridericia, Framingham e "
               "Hodges."_s;
        QTest::newRow("100 b/min: no caveat")
            << QList<double>{440, 411, 406, 425} << 100.0 << int(Sex::Male) << none450;
        QTest::newRow("60 b/min: no caveat")
            << QList<double>{440, 411, 406, 425} << 60.0 << int(Sex::Male) << none450;
        QTest::newRow("slow: Bazett under-estimates")
            << QList<double>{356, 371, 359, 379} << 47.0 << int(Sex::Male)
            << none450 + u" Frequenza sotto 60 b/min: Bazett sottostima il QTc, valgono "
                         "Fridericia, Framingham e Hodges."_s;
    }

    void thresholdLine()
    {
        using namespace formulas::qtc;
        QFETCH(QList<double>, ms);
        QFETCH(double, rate);
        QFETCH(int, sex);
        QFETCH(QString, line);
        Corrections c{rate, {ms[0], ms[1], ms[2], ms[3]}};
        QCOMPARE(formulas::qtc::thresholdLine(c, Sex(sex)), line);
    }
};

NORVIK_TEST_MAIN(new TestQtc)

#include "tst_qtc.moc"
