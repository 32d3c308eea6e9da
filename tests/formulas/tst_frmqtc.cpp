#include "testsupport.h"

#include "formulas/frmqtc.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// The corrected QT window after 0,40 and 0,80 have been computed: 0,45 stands in the result.
struct Computed : Opened<FrmQTc>
{
    Computed()
    {
        field("txtQT")->setText(u"0,40"_s);
        field("txtRR")->setText(u"0,80"_s);
        press("cmdCalcola");
    }
};

} // namespace

class TestFrmQtc : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void window_data()
    {
        QTest::addColumn<QString>("qt");
        QTest::addColumn<QString>("rr");
        QTest::addColumn<QString>("shown");
        QTest::newRow("0,40 and 0,80") << u"0,40"_s << u"0,80"_s << u"0,45"_s;
        QTest::newRow("0,36 and 1") << u"0,36"_s << u"1"_s << u"0,36"_s;
        QTest::newRow("0,44 and 0,64") << u"0,44"_s << u"0,64"_s << u"0,55"_s;
        // Exactly 0,475: the root in double precision and the quotient stored in single give the
        // half, shown 0,48; a root in single precision gives 0,47.
        QTest::newRow("0,57 and 1,44: a tie") << u"0,57"_s << u"1,44"_s << u"0,48"_s;
        QTest::newRow("blanks around") << u" 0,40 "_s << u" 0,80"_s << u"0,45"_s;
    }

    void window()
    {
        QFETCH(QString, qt);
        QFETCH(QString, rr);
        QFETCH(QString, shown);
        Opened<FrmQTc> w;
        QTest::keyClicks(w.field("txtQT"), qt);
        QTest::keyClicks(w.field("txtRR"), rr);
        w.press("cmdCalcola");
        QCOMPARE(w.field("txtQTc")->text(), shown);
        QVERIFY(w.messages().isEmpty());
    }

    void failures_data()
    {
        QTest::addColumn<QString>("qt");
        QTest::addColumn<QString>("rr");
        QTest::addColumn<QString>("message");
        QTest::newRow("periods for the decimals: the first is named")
            << u"0.40"_s << u"0.80"_s
            << u"Il valore \"0.40\" inserito in \"Intervallo Q-T (sec)\" non è un numero: per i "
               "decimali si usa la virgola, per esempio 0,40."_s;
        QTest::newRow("R-R of zero")
            << u"0,40"_s << u"0"_s
            << u"Impossibile calcolare il QTc: \"Intervallo R-R (sec)\" vale 0 e \"Intervallo "
               "Q-T (sec)\" diviso per la radice quadrata di \"Intervallo R-R (sec)\" sarebbe "
               "una divisione per zero."_s;
        QTest::newRow("R-R of zero, with decimals and a sign")
            << u"0,40"_s << u"-0,00"_s
            << u"Impossibile calcolare il QTc: \"Intervallo R-R (sec)\" vale 0 e \"Intervallo "
               "Q-T (sec)\" diviso per la radice quadrata di \"Intervallo R-R (sec)\" sarebbe "
               "una divisione per zero."_s;
        QTest::newRow("negative R-R")
            << u"0,40"_s << u"-0,8"_s
            << u"Impossibile calcolare il QTc: \"Intervallo R-R (sec)\" vale -0,8: un numero "
               "negativo non ha radice quadrata."_s;
        QTest::newRow("result beyond single precision")
            << u"300000000000000000000000000000000000000"_s << u"0,000000000000000000000001"_s
            << u"Impossibile calcolare il QTc: \"Intervallo Q-T (sec)\" diviso per la radice "
               "quadrata di \"Intervallo R-R (sec)\" è fuori dall'intervallo ammesso: un numero fino a "
               "3,4\u00A0×\u00A010^38 e, se non è zero, non sotto "
               "1,2\u00A0×\u00A010^-38, senza contare il segno."_s;
        QTest::newRow("letters in QT")
            << u"abc"_s << u"0,80"_s
            << u"Il valore \"abc\" inserito in \"Intervallo Q-T (sec)\" non è un numero."_s;
        QTest::newRow("blanks only in R-R")
            << u"0,40"_s << u"  "_s
            << u"Il valore \"  \" inserito in \"Intervallo R-R (sec)\" non è un numero."_s;
        QTest::newRow("two commas in R-R")
            << u"0,40"_s << u"0,8,0"_s
            << u"Il valore \"0,8,0\" inserito in \"Intervallo R-R (sec)\" non è un numero."_s;
        QTest::newRow("QT beyond single precision")
            << u"1"_s + QString(40, u'9') << u"1"_s
            << u"Il valore \"1999999999999999999999999999999999999999…\" inserito in "
               "\"Intervallo Q-T (sec)\" è fuori dall'intervallo ammesso: un numero fino a "
               "3,4\u00A0×\u00A010^38 e, se non è zero, non sotto "
               "1,2\u00A0×\u00A010^-38, senza contare il segno."_s;
        const auto notPossible = [](const QString &qt, const QString &why) {
            return u"Il valore \""_s + qt +
                   u"\" inserito in \"Intervallo Q-T (sec)\" non è "
                   "possibile: "_s +
                   why + u'.';
        };
        QTest::newRow("QT longer than the R-R")
            << u"0,5"_s << u"0,25"_s
            << notPossible(u"0,5"_s, u"il Q-T sta dentro un battito ed è minore di \"Intervallo "
                                     "R-R (sec)\", che vale 0,25"_s);
        QTest::newRow("QT as long as the R-R")
            << u"0,6"_s << u"0,6"_s
            << notPossible(u"0,6"_s, u"il Q-T sta dentro un battito ed è minore di \"Intervallo "
                                     "R-R (sec)\", che vale 0,6"_s);
        QTest::newRow("negative QT")
            << u"-0,4"_s << u"0,8"_s << notPossible(u"-0,4"_s, u"deve essere tra 0 e 30 sec"_s);
        QTest::newRow("tiny negative QT")
            << u"-0,001"_s << u"1"_s << notPossible(u"-0,001"_s, u"deve essere tra 0 e 30 sec"_s);
        QTest::newRow("milliseconds: the QT is named")
            << u"400"_s << u"800"_s << notPossible(u"400"_s, u"deve essere tra 0 e 30 sec"_s);
        QTest::newRow("both bad: the first is named")
            << u"x"_s << u"-1"_s
            << u"Il valore \"x\" inserito in \"Intervallo Q-T (sec)\" non è un numero."_s;
    }

    // A QT of zero is no QT anyone measures: the nurse is asked first, and «Sì» computes it.
    void qtOfZeroIsAskedFirst()
    {
        Opened<FrmQTc> w;
        QTest::keyClicks(w.field("txtQT"), u"0"_s);
        QTest::keyClicks(w.field("txtRR"), u"0,8"_s);
        w.t.messages.answers << true;
        w.press("cmdCalcola");
        QCOMPARE(w.messages().size(), 1);
        QVERIFY(w.messages().front().question);
        QCOMPARE(w.messages().front().text,
                 u"\"Intervallo Q-T (sec)\" vale 0: di solito è tra 0,2 e 0,7 sec. Il valore è "
                 "giusto?"_s);
        QCOMPARE(w.field("txtQTc")->text(), u"0,00"_s);
    }

    void failures()
    {
        QFETCH(QString, qt);
        QFETCH(QString, rr);
        QFETCH(QString, message);
        Computed w;
        QCOMPARE(w.field("txtQTc")->text(), u"0,45"_s);
        w.field("txtQT")->setText(qt);
        w.field("txtRR")->setText(rr);
        w.press("cmdCalcola");
        QCOMPARE(w.messages().size(), 1);
        QCOMPARE(w.messages().front().text, message);
        QCOMPARE(w.messages().front().icon, MessageIcon::Exclamation);
        QCOMPARE(w.field("txtQTc")->text(), QString()); // no earlier result beside the message
        QCOMPARE(w.field("txtQT")->text(), qt);
        QCOMPARE(w.field("txtRR")->text(), rr);
    }

    void emptyFieldKeepsTheEarlierResult_data()
    {
        QTest::addColumn<QString>("qt");
        QTest::addColumn<QString>("rr");
        QTest::newRow("R-R empty") << u"0,40"_s << QString();
        QTest::newRow("QT empty") << QString() << u"0,80"_s;
        QTest::newRow("both empty, nothing read") << QString() << u"abc"_s;
    }

    void emptyFieldKeepsTheEarlierResult()
    {
        QFETCH(QString, qt);
        QFETCH(QString, rr);
        Computed w;
        w.field("txtQT")->setText(qt);
        w.field("txtRR")->setText(rr);
        w.press("cmdCalcola");
        QCOMPARE(w.messages().size(), 1);
        QCOMPARE(w.messages().front().text, u"Devi inserire gli intervalli Q-T ed R-R"_s);
        QCOMPARE(w.messages().front().icon, MessageIcon::Information);
        QCOMPARE(w.field("txtQTc")->text(), u"0,45"_s);
    }

    void note()
    {
        Opened<FrmQTc> w;
        w.press("cmdNote");
        QCOMPARE(w.messages().size(), 1);
        QCOMPARE(w.messages().front().text, u"QT corretto (QTc)= QT/rad.quadr.RR\n"_s);
    }

    void layoutAndNames()
    {
        Opened<FrmQTc> w;
        QCOMPARE(w.window->objectName(), u"frmQTc"_s);
        QCOMPARE(w.window->windowTitle(), u"Calcolo QT corretto"_s);
        QCOMPARE(w.window->size(), QSize(257, 201));
        QCOMPARE(w.field("txtQT")->accessibleName(), u"Intervallo Q-T (sec)"_s);
        QCOMPARE(w.field("txtRR")->accessibleName(), u"Intervallo R-R (sec)"_s);
        QCOMPARE(w.field("txtQTc")->accessibleName(), u"QTc (sec)"_s);
        const QString tip = u"Usare la virgola e non il punto per i decimali"_s;
        QCOMPARE(w.field("txtQT")->toolTip(), tip);
        QCOMPARE(w.field("txtRR")->toolTip(), tip);
        QCOMPARE(w.field("txtQTc")->palette().color(QPalette::Base), QColor(255, 224, 192));
        QVERIFY(w.field("txtQTc")->font().bold());
        QVERIFY(w.control<QLabel>("lblQTc")->font().bold());
        QCOMPARE(w.control<QLabel>("lblQT")->alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);
    }
};

NORVIK_TEST_MAIN(new TestFrmQtc)

#include "tst_frmqtc.moc"
