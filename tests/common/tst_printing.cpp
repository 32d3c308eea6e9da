#include "testsupport.h"

#include "probewindow.h"

#include "common/printing.h"

#include <QDir>
#include <QImage>
#include <QMarginsF>
#include <QPainter>
#include <QPushButton>
#include <QRectF>
#include <QRegularExpression>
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
    void handedOverPageIsTheWindowAtTheScreensRatio();
    void turnedSheetIsDrawnTurned();
};

namespace {

// The box of the pixels that are not white, on an image of a drawn sheet.
QRect inkOf(const QImage &sheet)
{
    QRect box;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            if (qGray(sheet.pixel(x, y)) < 250)
                box |= QRect(x, y, 1, 1);
    return box;
}

// `paper` drawn white at `perPoint` pixels a point, the page on it.
QImage drawn(const printing::Page &page, const printing::Paper &paper, int perPoint)
{
    QImage sheet((paper.size * perPoint).toSize(), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.scale(perPoint, perPoint);
    printing::drawPage(painter, page, paper);
    painter.end();
    return sheet;
}

} // namespace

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
        PrintOutcome::notKnown(u"il servizio di stampa aveva già passato la pagina alla stampante"_s);
    begun.begun = true;
    QTest::newRow("waiting, cancelled after the printer began")
        << waiting << QList<bool>{true} << begun
        << QStringList{question, u"La stampa è stata annullata, ma il servizio di stampa l'aveva "
                                 "già passata alla stampante: non è certo che la pagina non sia "
                                 "uscita; controllare la stampante."_s}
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
    const QString line =
        u"Calcolo Pressione Media Arteriosa – 21/12/2026 10:30 – Norvik 1.5 beta"_s;
    // The line alone, and with the formulas' line and a confirmed value under it: nothing is
    // cut either way.
    for (const QString &footer :
         {line, line +
                    u"\nFormula: PMA = (2 × diastolica + sistolica) ÷ 3\n"
                    "Press. Sistolica (mmHg): 290 — confermato fuori dall'intervallo usuale"_s}) {
        const printing::Placement at = printing::place(image, footer, {sheet, margins});
        // Three lines take more room than one: on a small label the sheet may turn the other
        // way, and only the one line's way is the table's.
        if (footer == line)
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

// The page handed over holds the window as the screen shows it, every pixel of it: on a 2x screen
// (this test runs there too) twice as many each way, at the window's size on screen. The PDF
// keeps that image whole, and draws it at the window's size, 3/4 of a point a logical pixel.
void TestPrinting::handedOverPageIsTheWindowAtTheScreensRatio()
{
    const double ratio = qEnvironmentVariable("QT_SCALE_FACTOR", u"1"_s).toDouble();
    QCOMPARE(qApp->devicePixelRatio(), ratio);
    TestServices t;
    ProbeWindow window(t.services);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    QTest::mouseClick(window.findChild<QPushButton *>(u"cmdStampa"_s), Qt::LeftButton);
    QCOMPARE(t.printer.pages.size(), 1);
    const printing::Page &page = t.printer.pages.front();
    QCOMPARE(page.image.devicePixelRatio(), ratio);
    QCOMPARE(page.image.size(), window.size() * ratio);

    const printing::Paper a4{QSizeF(595.3, 841.9), QMarginsF(18, 18, 18, 18)};
    const QByteArray pdf = printing::renderPdf(page, a4);
    const QRegularExpressionMatch image =
        QRegularExpression(u"/Subtype\\s*/Image\\s*/Width\\s+(\\d+)\\s*/Height\\s+(\\d+)"_s)
            .match(QString::fromLatin1(pdf));
    QVERIFY2(image.hasMatch(), "no image in the PDF");
    QCOMPARE(QSize(image.captured(1).toInt(), image.captured(2).toInt()), page.image.size());

    // The window's face, from the printable area's corner along its top row and down its left
    // edge, up to the first white.
    const QImage sheet = drawn(page, a4, 1);
    QSize face(0, 0);
    while (qGray(sheet.pixel(18 + face.width(), 20)) < 250)
        face.rwidth()++;
    while (qGray(sheet.pixel(20, 18 + face.height())) < 250)
        face.rheight()++;
    const QSize onPaper = (QSizeF(window.size()) * 0.75).toSize();
    QVERIFY2(qAbs(face.width() - onPaper.width()) <= 1 &&
                 qAbs(face.height() - onPaper.height()) <= 1,
             qPrintable(u"drawn %1 x %2, the window %3 x %4 points"_s.arg(face.width())
                            .arg(face.height())
                            .arg(onPaper.width())
                            .arg(onPaper.height())));
}

// A sheet on which the page is larger turned: drawn turned a quarter clockwise, whole and inside
// the printable area, its top-left corner at the sheet's top right, the line beside it.
void TestPrinting::turnedSheetIsDrawnTurned()
{
    // A window 200 x 100 pixels, blue, its top-left quarter red.
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    const printing::Page page{image, u"Calcolo – 05/01/2027 08:07 – Norvik 1.5 beta"_s};
    const printing::Paper label{QSizeF(99, 176), QMarginsF(4, 4, 4, 4)};
    QVERIFY(printing::place(QSizeF(150, 75), page.footer, label).turned);

    constexpr int perPoint = 4;
    const QImage sheet = drawn(page, label, perPoint);
    const QRect printable = QRect(QPoint(), sheet.size()).adjusted(16, 16, -16, -16);
    // The image alone: the pixels of its blue and its red.
    QRect face, red;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) {
            const QRgb p = sheet.pixel(x, y);
            if (qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60)
                red |= QRect(x, y, 1, 1);
            if (qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60)
                face |= QRect(x, y, 1, 1);
        }
    QVERIFY2(!face.isEmpty() && !red.isEmpty(), "the sheet is blank");
    face |= red;
    QVERIFY(printable.adjusted(-1, -1, 1, 1).contains(face));
    QVERIFY(printable.adjusted(-1, -1, 1, 1).contains(inkOf(sheet)));
    // Turned: taller than wide, as the window is wider than tall.
    QVERIFY2(qAbs(double(face.height()) / face.width() - 2.0) < 0.05,
             qPrintable(u"%1 x %2"_s.arg(face.width()).arg(face.height())));
    // The window's top-left corner lies at the printable area's top right.
    QVERIFY2(
        qAbs(red.right() - printable.right()) <= 2 && qAbs(red.top() - printable.top()) <= 2 &&
            qAbs(red.width() - face.width() / 2) <= 2 &&
            qAbs(red.height() - face.height() / 2) <= 2,
        qPrintable(
            u"red at %1,%2 %3x%4"_s.arg(red.x()).arg(red.y()).arg(red.width()).arg(red.height())));
    // The line lies to the image's left, in the turned frame under it.
    const QRect all = inkOf(sheet);
    QVERIFY2(all.left() < face.left() - perPoint, "no line beside the image");
}
NORVIK_TEST_MAIN(new TestPrinting)

#include "tst_printing.moc"
