#include "testsupport.h"

#include "probewindow.h"

#include "common/printing.h"

#include <QDir>
#include <QImage>
#include <QMarginsF>
#include <QPushButton>
#include <QRectF>
#include <QSizeF>

#include <optional>

class TestPrinting : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void printOutcomeIsWorded_data();
    void printOutcomeIsWorded();
    void pageLineSaysWhatAndWhen();
    void pagePlacement_data();
    void pagePlacement();
    void missingPrintModuleIsReported();
};

void TestPrinting::printOutcomeIsWorded_data()
{
    QTest::addColumn<PrintOutcome>("outcome");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<PrintOutcome>("cancelled");
    QTest::addColumn<QStringList>("said"); // each box, in order; a question ends with "?"
    QTest::addColumn<int>("cancels");

    const PrintOutcome waiting = PrintOutcome::waiting(
        u"la stampante non risponde (spenta, scollegata o non raggiungibile)"_s, u"Reparto"_s, 42);
    const QString question =
        u"La pagina è in attesa sulla stampante \"Reparto\": la stampante non risponde (spenta, "
        "scollegata o non raggiungibile).\nAnnullare la stampa?"_s;
    const PrintOutcome none = PrintOutcome::printed();
    QTest::newRow("printed") << PrintOutcome::printed() << QList<bool>{} << none << QStringList{}
                             << 0;
    QTest::newRow("not printed")
        << PrintOutcome::notPrinted(u"la stampante \"Reparto\" è ferma"_s) << QList<bool>{} << none
        << QStringList{u"La stampa non è stata eseguita: la stampante \"Reparto\" è ferma."_s} << 0;
    QTest::newRow("not known")
        << PrintOutcome::notKnown(u"il servizio di stampa non risponde"_s) << QList<bool>{} << none
        << QStringList{u"Non è certo che la pagina sia stata stampata: il servizio di stampa non "
                       "risponde; controllare la stampante."_s}
        << 0;
    QTest::newRow("waiting, kept")
        << waiting << QList<bool>{false} << none << QStringList{question} << 0;
    QTest::newRow("waiting, cancelled")
        << waiting << QList<bool>{true}
        << PrintOutcome::notPrinted(u"il lavoro è stato annullato"_s)
        << QStringList{question, u"La stampa è stata annullata: la pagina non sarà stampata."_s}
        << 1;
    QTest::newRow("waiting, printed before the cancel")
        << waiting << QList<bool>{true} << PrintOutcome::printed()
        << QStringList{question,
                       u"La stampa non è stata annullata: la pagina era già stata stampata."_s}
        << 1;
    QTest::newRow("waiting, cancel unconfirmed")
        << waiting << QList<bool>{true}
        << PrintOutcome::notKnown(u"il servizio di stampa non risponde"_s)
        << QStringList{question, u"Non è certo che la stampa sia stata annullata: il servizio di "
                                 "stampa non risponde; controllare la stampante."_s}
        << 1;
    // Cancelled once the printer had started the job: its page may be out all the same.
    PrintOutcome begun =
        PrintOutcome::notKnown(u"la stampante aveva già iniziato a stampare la pagina"_s);
    begun.begun = true;
    QTest::newRow("waiting, cancelled after the printer began")
        << waiting << QList<bool>{true} << begun
        << QStringList{question, u"La stampa è stata annullata, ma la stampante aveva già iniziato "
                                 "a stamparla: non è certo che la pagina non sia uscita; "
                                 "controllare la stampante."_s}
        << 1;
}

void TestPrinting::printOutcomeIsWorded()
{
    QFETCH(PrintOutcome, outcome);
    QFETCH(QList<bool>, answers);
    QFETCH(PrintOutcome, cancelled);
    QFETCH(QStringList, said);
    QFETCH(int, cancels);
    TestServices t;
    t.printer.outcome = outcome;
    t.printer.cancelled = cancelled;
    t.messages.answers = answers;
    ProbeWindow window(t.services);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    QTest::mouseClick(window.findChild<QPushButton *>(u"cmdStampa"_s), Qt::LeftButton);

    QStringList texts;
    for (const RecordedMessage &m : t.messages.messages) {
        texts << m.text;
        QCOMPARE(m.question, m.text.endsWith(u'?'));
        QCOMPARE(m.parent, &window);
    }
    QCOMPARE(texts, said);
    QCOMPARE(t.printer.cancels.size(), qsizetype(cancels));
    if (cancels) {
        // The job that waits is the one cancelled.
        QCOMPARE(t.printer.cancels.front().printer, u"Reparto"_s);
        QCOMPARE(t.printer.cancels.front().job, 42);
    }
}

void TestPrinting::pageLineSaysWhatAndWhen()
{
    // From the clock the window is handed, to the minute, under the window's own title.
    TestServices t;
    t.clock.date = QDate(2027, 1, 5);
    t.clock.time = QTime(8, 7, 59);
    ProbeWindow window(t.services);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.setWindowTitle(u"Calcolo Età"_s);
    window.show();
    QTest::mouseClick(window.findChild<QPushButton *>(u"cmdStampa"_s), Qt::LeftButton);
    QCOMPARE(t.printer.pages.size(), 1);
    QCOMPARE(t.printer.pages.front().footer, u"Calcolo Età – 05/01/2027 08:07 – Norvik 1.5 beta"_s);
    QCOMPARE(window.windowTitle(), u"Calcolo Età"_s);
}

void TestPrinting::pagePlacement_data()
{
    // Sizes in points. The probe image is the pressure window's, 219 x 175.5 points.
    QTest::addColumn<QSizeF>("sheet");
    QTest::addColumn<QMarginsF>("margins");
    QTest::addColumn<bool>("turned");
    QTest::addColumn<double>("scale");
    QTest::newRow("A4: the size on screen")
        << QSizeF(595, 842) << QMarginsF(18, 18, 18, 18) << false << 1.0;
    QTest::newRow("label 62 x 35 mm: scaled to its height")
        << QSizeF(176, 99) << QMarginsF() << false << -1.0;
    QTest::newRow("label 35 x 62 mm: turned, as that is larger")
        << QSizeF(99, 176) << QMarginsF() << true << -1.0;
    QTest::newRow("strip 30 x 100 mm, margins: turned, the line at 7 points")
        << QSizeF(85, 283.5) << QMarginsF(3, 3, 3, 3) << true << -1.0;
    QTest::newRow("upright fits, no need to turn")
        << QSizeF(300, 300) << QMarginsF() << false << 1.0;
}

void TestPrinting::pagePlacement()
{
    QFETCH(QSizeF, sheet);
    QFETCH(QMarginsF, margins);
    QFETCH(bool, turned);
    QFETCH(double, scale);
    const QSizeF image(219, 175.5);
    const QString footer =
        u"Calcolo Pressione Media Arteriosa – 21/12/2026 10:30 – Norvik 1.5 beta"_s;
    const printing::Placement at = printing::place(image, footer, {sheet, margins});
    QCOMPARE(at.turned, turned);
    if (scale > 0)
        QVERIFY2(qAbs(at.scale - scale) < 1e-3, qPrintable(QString::number(at.scale)));
    // Never cut: the image and its line lie inside the printable frame, the line under the
    // image; the image keeps its proportions and is never enlarged.
    QSizeF frame = sheet.shrunkBy(margins);
    if (at.turned)
        frame.transpose();
    const QRectF printable(QPointF(0, 0), frame);
    QVERIFY(at.scale > 0 && at.scale <= 1);
    QVERIFY(printable.contains(at.image));
    QVERIFY(printable.contains(at.footer));
    QVERIFY(at.footer.top() >= at.image.bottom());
    QVERIFY(qAbs(at.image.width() / at.image.height() - image.width() / image.height()) < 1e-6);
    QVERIFY(at.footerPoints >= 6 && at.footerPoints <= 7);
    if (!at.turned) {
        // Turning would not have made it larger.
        const printing::Placement other =
            printing::place(image, footer, {sheet.transposed(), margins});
        QVERIFY(other.scale <= at.scale * 1.001 || other.turned);
    }
}

void TestPrinting::missingPrintModuleIsReported()
{
    const QString module = QDir::temp().filePath(u"no-such-norvik-module.so"_s);
    DefaultPrinterService printer(module);
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::optional<PrintOutcome> outcome;
        printer.print({QImage(10, 10, QImage::Format_RGB32), {}},
                      [&](const PrintOutcome &o) { outcome = o; });
        QVERIFY(outcome);
        QCOMPARE(outcome->kind, PrintOutcome::Kind::NotPrinted);
        // In Italian, then the loader's own words.
        QCOMPARE(outcome->reason,
                 u"il modulo di stampa di Norvik non si carica: %1: cannot open shared object "
                 "file: No such file or directory"_s.arg(module));
    }
}

NORVIK_TEST_MAIN(new TestPrinting)

#include "tst_printing.moc"
