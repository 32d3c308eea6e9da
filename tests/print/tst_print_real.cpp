// Prints a calculator window for real, through CUPS. Run inside with-print-server.sh: with a PDF
// printer as the default, one one-page PDF showing the window must arrive in NORVIK_PRINT_OUT,
// and a stopped or rejecting queue must be reported; with no printer at all, or with
// NORVIK_PRINT_SERVER_DOWN set and CUPS_SERVER naming no server, Stampa must say why nothing was
// printed. Each failure leaves the window as it was.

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
    DefaultPrinterService printer{QStringLiteral(NORVIK_PRINT_MODULE_FILE)};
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

// The pressure window showing 93, on the real print service.
struct Window
{
    RealPrinting real;
    QPointer<FrmPMA> window = new FrmPMA(real.services);

    Window()
    {
        window->show();
        field("txtSistolica")->setText(u"120"_s);
        field("txtDiastolica")->setText(u"80"_s);
        QTest::mouseClick(window->findChild<QPushButton *>(u"cmdCalcola"_s), Qt::LeftButton);
    }
    ~Window() { delete window.data(); }
    QLineEdit *field(const char *name) const
    {
        return window->findChild<QLineEdit *>(QString::fromLatin1(name));
    }
    void stampa() const
    {
        QTest::mouseClick(window->findChild<QPushButton *>(u"cmdStampa"_s), Qt::LeftButton);
    }
    // Stampa failed with `reason`, and the window is as it was.
    bool refused(const QString &reason) const
    {
        const QList<RecordedMessage> &m = real.messages.messages;
        if (m.size() != 1 || m.front().icon != MessageIcon::Exclamation) {
            qWarning("expected one exclamation message, got %lld", qlonglong(m.size()));
            return false;
        }
        if (m.front().text != u"La stampa non è stata eseguita: "_s + reason) {
            qWarning("message: %s", qPrintable(m.front().text));
            return false;
        }
        return window->isVisible() && field("txtSistolica")->text() == u"120"_s &&
               field("txtDiastolica")->text() == u"80"_s && field("txtPMA")->text() == u"93"_s;
    }
};

bool queueCommand(const QString &command)
{
    return run(command, {u"NorvikPDF"_s}).has_value();
}

QStringList pdfsIn(const QString &folder)
{
    return QDir(folder).entryList({u"*.pdf"_s}, QDir::Files);
}

} // namespace

class TestRealPrinting : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
            QSKIP("needs the private print server of with-print-server.sh");
    }

    void serverDown()
    {
        if (!qEnvironmentVariableIsSet("NORVIK_PRINT_SERVER_DOWN"))
            QSKIP("the print server is up");
        Window w;
        w.stampa();
        QVERIFY(w.refused(u"il servizio di stampa non risponde."_s));
    }

    void noPrinter()
    {
        if (!qEnvironmentVariableIsEmpty("NORVIK_PRINT_OUT") ||
            qEnvironmentVariableIsSet("NORVIK_PRINT_SERVER_DOWN"))
            QSKIP("a printer is set up, or no server is there");
        Window w;
        w.stampa();
        QVERIFY(w.refused(u"non è configurata nessuna stampante predefinita."_s));
    }

    void pageShowsTheWindow()
    {
        const QString out = qEnvironmentVariable("NORVIK_PRINT_OUT");
        if (out.isEmpty() || qEnvironmentVariableIsSet("NORVIK_PRINT_SERVER_DOWN"))
            QSKIP("no printer is set up");
        QSize onScreen;
        {
            Window w;
            QCOMPARE(w.field("txtPMA")->text(), u"93"_s);
            onScreen = w.window->size();
            w.stampa();
            QVERIFY2(w.real.messages.messages.isEmpty(),
                     qPrintable(w.real.messages.messages.value(0).text));
        }

        QStringList pdfs;
        QElapsedTimer waited;
        waited.start();
        while (pdfs.isEmpty() && waited.elapsed() < 60000) {
            QTest::qWait(200);
            pdfs = pdfsIn(out);
        }
        QCOMPARE(pdfs.size(), 1);
        // The PDF is written in place while the job runs: wait for the queue to empty.
        while (run(u"lpstat"_s, {u"-o"_s}).value_or(u"?"_s).trimmed().size() > 0 &&
               waited.elapsed() < 60000)
            QTest::qWait(200);
        QTest::qWait(200);
        QCOMPARE(pdfsIn(out).size(), 1);
        const QString pdf = QDir(out).filePath(pdfs.front());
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

    void queueFault_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("mend");
        QTest::addColumn<QString>("reason");
        QTest::newRow("stopped queue")
            << u"cupsdisable"_s << u"cupsenable"_s << u"la stampante \"NorvikPDF\" è ferma."_s;
        QTest::newRow("queue rejecting jobs")
            << u"cupsreject"_s << u"cupsaccept"_s
            << u"la stampante \"NorvikPDF\" non accetta lavori."_s;
    }

    void queueFault()
    {
        QFETCH(QString, fault);
        QFETCH(QString, mend);
        QFETCH(QString, reason);
        const QString out = qEnvironmentVariable("NORVIK_PRINT_OUT");
        if (out.isEmpty() || qEnvironmentVariableIsSet("NORVIK_PRINT_SERVER_DOWN"))
            QSKIP("no printer is set up");
        const qsizetype before = pdfsIn(out).size();
        QVERIFY(queueCommand(fault));
        Window w;
        w.stampa();
        QVERIFY(queueCommand(mend));
        QVERIFY(w.refused(reason));
        QTest::qWait(500);
        QCOMPARE(pdfsIn(out).size(), before);
    }
};

NORVIK_TEST_MAIN(new TestRealPrinting)
#include "tst_print_real.moc"
