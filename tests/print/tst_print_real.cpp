// Prints a calculator window for real, through CUPS. Run inside with-print-server.sh: with a PDF
// printer as the default, one one-page PDF showing the window must arrive in NORVIK_PRINT_OUT;
// with no printer at all, Stampa must say that nothing was printed.

#include "testsupport.h"

#include "common/printing.h"
#include "formulas/frmpma.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct RealPrinting
{
    RecordingMessages messages;
    DefaultPrinterService printer;
    FixedClock clock;
    Services services{messages, printer, clock, numbers::italian()};
};

// The standard output of a helper program, or nothing when it failed.
std::optional<QString> run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The bounding box of the pixels that are not white (the window's grey background counts), and
// how many are dark, as text and borders are.
struct Ink
{
    QRect box;
    int dark = 0;
};

Ink inkOf(const QImage &image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(line[x]);
            if (grey < 250)
                ink.box |= QRect(x, y, 1, 1);
            ink.dark += grey < 100;
        }
    }
    return ink;
}

} // namespace

class TestRealPrinting : public GuardedTest
{
    Q_OBJECT
private Q_SLOTS:
    void stampa()
    {
        const QString out = qEnvironmentVariable("NORVIK_PRINT_OUT");
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
            QSKIP("needs the private print server of with-print-server.sh");

        RealPrinting real;
        QPointer<FrmPMA> window = new FrmPMA(real.services);
        window->show();
        window->findChild<QLineEdit *>(u"txtSistolica"_s)->setText(u"120"_s);
        window->findChild<QLineEdit *>(u"txtDiastolica"_s)->setText(u"80"_s);
        QTest::mouseClick(window->findChild<QPushButton *>(u"cmdCalcola"_s), Qt::LeftButton);
        QCOMPARE(window->findChild<QLineEdit *>(u"txtPMA"_s)->text(), u"93"_s);
        QTest::mouseClick(window->findChild<QPushButton *>(u"cmdStampa"_s), Qt::LeftButton);

        if (out.isEmpty()) {
            QCOMPARE(real.messages.messages.size(), 1);
            QCOMPARE(real.messages.messages.front().text,
                     u"La stampa non è stata eseguita: non è configurata nessuna stampante "
                     "predefinita."_s);
            QCOMPARE(real.messages.messages.front().icon, MessageIcon::Exclamation);
            QCOMPARE(window->findChild<QLineEdit *>(u"txtPMA"_s)->text(), u"93"_s);
            QVERIFY(window->isVisible());
            delete window.data();
            return;
        }

        QVERIFY2(real.messages.messages.isEmpty(),
                 qPrintable(real.messages.messages.value(0).text));
        const QSize onScreen = window->size();
        delete window.data();

        QDir dir(out);
        QStringList pdfs;
        QElapsedTimer waited;
        waited.start();
        while (pdfs.isEmpty() && waited.elapsed() < 60000) {
            QTest::qWait(200);
            pdfs = dir.entryList({u"*.pdf"_s}, QDir::Files);
        }
        QCOMPARE(pdfs.size(), 1);
        // The PDF is written in place while the job runs: wait for the queue to empty.
        while (run(u"lpstat"_s, {u"-o"_s}).value_or(u"?"_s).trimmed().size() > 0 &&
               waited.elapsed() < 60000)
            QTest::qWait(200);
        QTest::qWait(200);
        QCOMPARE(dir.entryList({u"*.pdf"_s}, QDir::Files).size(), 1);
        const QString pdf = dir.filePath(pdfs.front());
        const QString info = run(u"pdfinfo"_s, {pdf}).value_or(QString());
        QVERIFY2(info.contains(QRegularExpression(u"Pages:\\s+1\\n"_s)), qPrintable(info));

        // The page shows the window at its size on screen: rendered at 96 DPI, the ink covers
        // a box of the window's size, not a blank page and not a stretched one.
        QTemporaryDir tmp;
        QVERIFY(run(u"pdftoppm"_s,
                    {u"-r"_s, u"96"_s, u"-png"_s, u"-singlefile"_s, pdf, tmp.filePath(u"page"_s)}));
        const QImage page(tmp.filePath(u"page.png"_s));
        QVERIFY(!page.isNull());
        const Ink found = inkOf(page.convertToFormat(QImage::Format_RGB32));
        const QRect ink = found.box;
        QVERIFY2(found.dark > 500, "the printed page is blank or nearly so");
        QVERIFY2(qAbs(ink.width() - onScreen.width()) <= onScreen.width() / 10 &&
                     qAbs(ink.height() - onScreen.height()) <= onScreen.height() / 10,
                 qPrintable(u"ink %1x%2, window %3x%4"_s.arg(ink.width())
                                .arg(ink.height())
                                .arg(onScreen.width())
                                .arg(onScreen.height())));
    }
};

NORVIK_TEST_MAIN(new TestRealPrinting)
#include "tst_print_real.moc"
