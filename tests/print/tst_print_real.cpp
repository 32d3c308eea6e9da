// Prints a calculator window for real, through CUPS, inside with-print-server.sh. The test
// command names the tests to run in each set-up: with a PDF printer as the default, the page
// must arrive as one PDF showing the whole window and its line, and a stopped, rejecting, stuck,
// slow or killed service must be reported, with the window answering throughout and no page
// coming out after a message said it would not; with no printer, or no server at all, Stampa
// must say why nothing was printed. Each failure leaves the window as it was.

#include "testsupport.h"

#include "common/printing.h"
#include "formulas/frmpma.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace {

// The private server, as with-print-server.sh set it; a test may point the program elsewhere.
const QByteArray privateServer = qgetenv("CUPS_SERVER");

struct RealPrinting
{
    RecordingMessages messages;
    DefaultPrinterService printer{QStringLiteral(NORVIK_PRINT_MODULE_FILE)};
    FixedClock clock;
    Services services{messages, printer, clock, numbers::italian()};
};

// The standard output of a helper program run against the private server, or nothing when it
// failed.
std::optional<QString> run(const QString &program, const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"CUPS_SERVER"_s, QString::fromLocal8Bit(privateServer));
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Sends `signal` to the private cupsd (its process group with `group`), through sudo when the
// test does not run as root, as the server does.
bool signalService(int signal, bool group = false)
{
    const QString pid = qEnvironmentVariable("NORVIK_CUPSD_PID");
    if (pid.isEmpty())
        return false;
    const QString target = group ? u"-"_s + pid : pid;
    QStringList command{u"kill"_s, u"-%1"_s.arg(signal), u"--"_s, target};
    if (geteuid() != 0)
        command.prepend(u"-n"_s), command.prepend(u"sudo"_s);
    return run(command.front(), command.mid(1)).has_value();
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

// The size of the window's grey face whose top-left corner is the ink's: along its top row and
// down its left edge, both its background, up to the first white.
QSize faceOf(const QImage &image, QPoint corner)
{
    int width = 0, height = 0;
    while (corner.x() + width < image.width() &&
           qGray(image.pixel(corner.x() + width, corner.y() + 2)) < 250)
        ++width;
    while (corner.y() + height < image.height() &&
           qGray(image.pixel(corner.x() + 2, corner.y() + height)) < 250)
        ++height;
    return {width, height};
}

// How long, in nanoseconds, this thread has waited ready to run while other work had the
// processor (the scheduler's run delay); 0 where the kernel does not say.
qint64 runDelayNs()
{
    std::FILE *file = std::fopen("/proc/thread-self/schedstat", "r");
    if (!file)
        return 0;
    long long onCpu = 0, waiting = 0;
    const bool read = std::fscanf(file, "%lld %lld", &onCpu, &waiting) == 2;
    std::fclose(file);
    return read ? waiting : 0;
}

// How a print went, seen from the user interface.
struct Watched
{
    bool ended = false;
    qint64 tookMs = 0;
    // The longest the event loop went without running a 10 ms timer, less the time the thread
    // only waited for a processor: a busy machine delays the loop, the program must not.
    qint64 longestGapMs = 0;
    bool greyedAndBusy = true; // Stampa was greyed and the cursor busy until the end
};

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
    QPushButton *button() const { return window->findChild<QPushButton *>(u"cmdStampa"_s); }

    // Presses Stampa, then presses it again every half second, as a hurried user does, until
    // the print has ended or `limit` has passed, watching the event loop meanwhile.
    Watched stampa(std::chrono::milliseconds limit = std::chrono::seconds(40)) const
    {
        Watched w;
        QElapsedTimer clock;
        clock.start();
        qint64 lastTick = 0;
        qint64 lastDelayNs = runDelayNs();
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            const qint64 delayNs = runDelayNs();
            const qint64 waitedMs = (delayNs - lastDelayNs) / 1000000;
            w.longestGapMs = std::max(w.longestGapMs, now - lastTick - waitedMs);
            lastTick = now;
            lastDelayNs = delayNs;
        });
        ticks.start(10);
        QTest::mouseClick(button(), Qt::LeftButton);
        qint64 lastPress = 0;
        while (window && !button()->isEnabled() && clock.elapsed() < limit.count()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (window && !button()->isEnabled())
                w.greyedAndBusy = w.greyedAndBusy && window->cursor().shape() == Qt::BusyCursor;
            if (clock.elapsed() - lastPress > 500) {
                lastPress = clock.elapsed();
                QTest::mouseClick(button(), Qt::LeftButton);
            }
        }
        w.tookMs = clock.elapsed();
        w.ended = window && button()->isEnabled();
        w.greyedAndBusy = w.greyedAndBusy && window->cursor().shape() != Qt::BusyCursor;
        qInfo("print ended after %lld ms; longest wait of the event loop %lld ms", w.tookMs,
              w.longestGapMs);
        return w;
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

QString output()
{
    return qEnvironmentVariable("NORVIK_PRINT_OUT");
}

QStringList pdfs()
{
    return QDir(output()).entryList({u"*.pdf"_s}, QDir::Files, QDir::Time | QDir::Reversed);
}

// The text of the last document handed to the private server, as pdftotext reads it. (The
// filters on the way to the PDF printer turn the page's fonts into shapes without their text.)
QString handedOverText()
{
    const QDir spool(qEnvironmentVariable("NORVIK_PRINT_SPOOL"));
    const QStringList documents = spool.entryList({u"d*-001"_s}, QDir::Files, QDir::Time);
    if (documents.isEmpty())
        return {};
    QStringList command{u"pdftotext"_s, spool.filePath(documents.front()), u"-"_s};
    if (geteuid() != 0)
        command = QStringList{u"sudo"_s, u"-n"_s} + command;
    return run(command.front(), command.mid(1)).value_or(QString());
}

// Waits until the private server has no unfinished job (cups-pdf writes a PDF in place while
// the job runs), at most `limit`.
bool queueEmpty(std::chrono::milliseconds limit = std::chrono::seconds(60))
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < limit.count()) {
        const std::optional<QString> jobs = run(u"lpstat"_s, {u"-o"_s});
        if (jobs && jobs->trimmed().isEmpty())
            return true;
        QTest::qWait(200);
    }
    return false;
}

// The PDFs that came out since `before`, once the queue has emptied.
QStringList newPages(const QStringList &before)
{
    queueEmpty();
    QTest::qWait(300);
    QStringList now = pdfs();
    for (const QString &old : before)
        now.removeAll(old);
    return now;
}

// A misbehaving service in front of the private one (print-service-proxy.py); the program is
// pointed at it while it lives.
class Proxy
{
public:
    explicit Proxy(const QStringList &options)
    {
        socket_ = dir_.filePath(u"proxy.sock"_s);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(u"python3"_s, QStringList{QStringLiteral(NORVIK_PRINT_PROXY), socket_,
                                                 QString::fromLocal8Bit(privateServer)} +
                                         options);
        ready_ = process_.waitForReadyRead(10000) && process_.readLine().trimmed() == "ready";
        qputenv("CUPS_SERVER", QFile::encodeName(socket_));
    }
    ~Proxy()
    {
        qputenv("CUPS_SERVER", privateServer);
        process_.kill();
        process_.waitForFinished(5000);
    }
    bool ready() const { return ready_; }
    void thaw() { ::kill(pid_t(process_.processId()), SIGUSR1); }

private:
    QTemporaryDir dir_;
    QString socket_;
    QProcess process_;
    bool ready_ = false;
};

// The bound to hand a job over, and the time a cancellation may take after it.
constexpr qint64 handOverMs = 9000;
constexpr qint64 boundMs = handOverMs + 2500;

} // namespace

class TestRealPrinting : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void serverDown()
    {
        QVERIFY(qEnvironmentVariableIsSet("NORVIK_PRINT_SERVER_DOWN"));
        Window w;
        QVERIFY(w.stampa().ended);
        QVERIFY(w.refused(u"il servizio di stampa non risponde."_s));
    }

    void noPrinter()
    {
        QVERIFY(output().isEmpty());
        Window w;
        QVERIFY(w.stampa().ended);
        QVERIFY(w.refused(u"non è configurata nessuna stampante predefinita."_s));
    }

    // The page shows the window at its size on screen and, under it, what it is and when.
    void pageShowsTheWindow()
    {
        QVERIFY(!output().isEmpty());
        const QStringList before = pdfs();
        QSize onScreen;
        QString title;
        {
            Window w;
            QCOMPARE(w.field("txtPMA")->text(), u"93"_s);
            onScreen = w.window->size();
            title = w.window->windowTitle();

            const Watched printed = w.stampa();
            QVERIFY(printed.ended);
            QVERIFY(printed.greyedAndBusy);
            QVERIFY2(w.real.messages.messages.isEmpty(),
                     qPrintable(w.real.messages.messages.value(0).text));
            // The line is on the page only: the window keeps its size.
            QCOMPARE(w.window->size(), onScreen);
        }
        const QStringList pages = newPages(before);
        QCOMPARE(pages.size(), 1);
        const QString pdf = QDir(output()).filePath(pages.front());
        const QString info = run(u"pdfinfo"_s, {pdf}).value_or(QString());
        QVERIFY2(info.contains(QRegularExpression(u"Pages:\\s+1\\n"_s)), qPrintable(info));
        const QString text = handedOverText();
        QVERIFY2(text.contains(title + u" – 21/12/2026 10:30 – Norvik 1.5 beta"_s),
                 qPrintable(text));

        // Rendered at 96 DPI, the window's face has its size on screen, neither stretched nor
        // cut, and its line lies under it.
        QTemporaryDir tmp;
        QVERIFY(run(u"pdftoppm"_s,
                    {u"-r"_s, u"96"_s, u"-png"_s, u"-singlefile"_s, pdf, tmp.filePath(u"page"_s)}));
        const QImage page =
            QImage(tmp.filePath(u"page.png"_s)).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!page.isNull());
        const Ink found = inkOf(page);
        QVERIFY2(found.dark > 500, "the printed page is blank or nearly so");
        const QSize face = faceOf(page, found.box.topLeft());
        QVERIFY2(qAbs(face.width() - onScreen.width()) <= 3 &&
                     qAbs(face.height() - onScreen.height()) <= 3,
                 qPrintable(u"face %1x%2, window %3x%4"_s.arg(face.width())
                                .arg(face.height())
                                .arg(onScreen.width())
                                .arg(onScreen.height())));
        QVERIFY2(found.box.bottom() > found.box.top() + face.height() + 4, "no line under it");
    }

    // The program ends while the page is being handed over: it still comes out.
    void programEndingDuringThePrint()
    {
        QVERIFY(!output().isEmpty());
        const QStringList before = pdfs();
        QElapsedTimer ending;
        {
            Window w;
            QTest::mouseClick(w.button(), Qt::LeftButton);
            QVERIFY(!w.button()->isEnabled());
            ending.start();
        }
        qInfo("the print service ended after %lld ms", ending.elapsed());
        QVERIFY(ending.elapsed() < boundMs);
        QCOMPARE(newPages(before).size(), 1);
    }

    // A label smaller than the window (35 mm wide, 62 mm high): the whole window, scaled down,
    // and its line.
    void labelHoldsTheWholeWindow()
    {
        QVERIFY(!output().isEmpty());
        const QStringList before = pdfs();
        qputenv("LPDEST", "NorvikLabel");
        QSize onScreen;
        {
            Window w;
            onScreen = w.window->size();
            QVERIFY(w.stampa().ended);
            qunsetenv("LPDEST");
            QVERIFY2(w.real.messages.messages.isEmpty(),
                     qPrintable(w.real.messages.messages.value(0).text));
        }
        const QStringList pages = newPages(before);
        QCOMPARE(pages.size(), 1);
        const QString pdf = QDir(output()).filePath(pages.front());
        const QString info = run(u"pdfinfo"_s, {pdf}).value_or(QString());
        QVERIFY2(info.contains(QRegularExpression(u"Page size:\\s+99 x 176 pts"_s)),
                 qPrintable(info));
        const QString text = handedOverText();
        QVERIFY2(text.simplified().contains(u"21/12/2026 10:30"_s) &&
                     text.contains(u"Norvik 1.5 beta"_s),
                 qPrintable(text));

        // At 288 DPI the label is 396 x 704 pixels. The window's grey face is drawn whole, at
        // its proportions (a cut one is shorter or narrower), with its line under it.
        QTemporaryDir tmp;
        QVERIFY(run(u"pdftoppm"_s, {u"-r"_s, u"288"_s, u"-png"_s, u"-singlefile"_s, pdf,
                                    tmp.filePath(u"page"_s)}));
        const QImage page(tmp.filePath(u"page.png"_s));
        QVERIFY(!page.isNull());
        const QImage face = page.convertToFormat(QImage::Format_RGB32);
        const Ink all = inkOf(face);
        QVERIFY2(all.box.width() > page.width() * 0.9, "the window is not as wide as the label");
        const QSize drawnFace = faceOf(face, all.box.topLeft());
        QVERIFY2(all.box.bottom() > all.box.top() + drawnFace.height() + 4, "no line under it");
        const double drawn = double(drawnFace.width()) / drawnFace.height();
        const double real = double(onScreen.width()) / onScreen.height();
        QVERIFY2(qAbs(drawn - real) < 0.05 * real,
                 qPrintable(u"proportions %1 on the label, %2 on screen"_s.arg(drawn).arg(real)));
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
        QVERIFY(!output().isEmpty());
        const QStringList before = pdfs();
        QVERIFY(queueCommand(fault));
        Window w;
        QVERIFY(w.stampa().ended);
        QVERIFY(queueCommand(mend));
        QVERIFY(w.refused(reason));
        QVERIFY(newPages(before).isEmpty());
    }

    // The service stopped while Stampa runs: the windows go on answering, the message comes
    // within the bound, however often Stampa is pressed meanwhile, and when the service wakes
    // no page comes out.
    void stoppedService()
    {
        QVERIFY(!output().isEmpty());
        const QStringList before = pdfs();
        QVERIFY(signalService(SIGSTOP));
        Watched printed;
        {
            Window w;
            printed = w.stampa();
            QVERIFY(signalService(SIGCONT));
            QVERIFY(printed.ended);
            QVERIFY(w.refused(u"il servizio di stampa non risponde."_s));
        }
        QVERIFY2(printed.tookMs < boundMs, qPrintable(QString::number(printed.tookMs)));
        QVERIFY2(printed.longestGapMs < 100, qPrintable(QString::number(printed.longestGapMs)));
        QVERIFY(printed.greyedAndBusy);
        QTest::qWait(3000);
        QVERIFY(newPages(before).isEmpty());
    }

    // The service freezes once the job exists and its page is on the way: the job is cancelled
    // and, when the service wakes, nothing comes out.
    void frozenAfterTheJobExists()
    {
        QVERIFY(!output().isEmpty());
        const QStringList before = pdfs();
        Watched printed;
        {
            Proxy proxy({u"--freeze-on-send-document"_s});
            QVERIFY(proxy.ready());
            Window w;
            printed = w.stampa();
            proxy.thaw();
            QVERIFY(printed.ended);
            QVERIFY(w.refused(u"il servizio di stampa non risponde."_s));
            QTest::qWait(1000);
        }
        QVERIFY2(printed.tookMs < boundMs, qPrintable(QString::number(printed.tookMs)));
        QVERIFY2(printed.longestGapMs < 100, qPrintable(QString::number(printed.longestGapMs)));
        QVERIFY2(queueEmpty(std::chrono::seconds(10)), "the job was not cancelled");
        QTest::qWait(2000);
        QVERIFY(newPages(before).isEmpty());
    }

    // A slow service: within the bound the page comes out; far too slow, the message says the
    // service does not answer and nothing comes out later. The windows answer throughout.
    void slowService_data()
    {
        QTest::addColumn<QString>("secondsPerKiB");
        QTest::addColumn<bool>("printed");
        QTest::newRow("slow") << u"0.02"_s << true;
        QTest::newRow("far too slow") << u"0.3"_s << false;
    }

    void slowService()
    {
        QFETCH(QString, secondsPerKiB);
        QFETCH(bool, printed);
        QVERIFY(!output().isEmpty());
        const QStringList before = pdfs();
        Watched watched;
        {
            Proxy proxy({u"--delay-per-kib"_s, secondsPerKiB});
            QVERIFY(proxy.ready());
            Window w;
            watched = w.stampa();
            QVERIFY(watched.ended);
            if (printed)
                QVERIFY2(w.real.messages.messages.isEmpty(),
                         qPrintable(w.real.messages.messages.value(0).text));
            else
                QVERIFY(w.refused(u"il servizio di stampa non risponde."_s));
        }
        QVERIFY2(watched.longestGapMs < 100, qPrintable(QString::number(watched.longestGapMs)));
        if (!printed)
            QVERIFY2(watched.tookMs < boundMs, qPrintable(QString::number(watched.tookMs)));
        QTest::qWait(2000);
        QCOMPARE(newPages(before).size(), printed ? 1 : 0);
    }

    // The service killed right after it accepted the job: the page is lost, and the message says
    // so. The private server is gone afterwards, so this runs last.
    void serviceKilledAfterAcceptingTheJob()
    {
        QVERIFY(!output().isEmpty());
        const QStringList before = pdfs();
        Watched watched;
        {
            Proxy proxy({u"--kill-after-release"_s});
            QVERIFY(proxy.ready());
            Window w;
            watched = w.stampa();
            QVERIFY(watched.ended);
            QVERIFY(w.refused(
                u"il servizio di stampa si è interrotto: la pagina non è stata stampata."_s));
        }
        QVERIFY2(watched.longestGapMs < 100, qPrintable(QString::number(watched.longestGapMs)));
        QTest::qWait(2000);
        QStringList now = pdfs();
        for (const QString &old : before)
            now.removeAll(old);
        QVERIFY(now.isEmpty());
    }
};

int main(int argc, char **argv)
{
    // Outside its server every test here would fail or prove nothing: the run says it was
    // skipped, with the test command's code for a skip.
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER")) {
        std::fputs("tst_print_real: skipped: run it inside tests/print/with-print-server.sh\n",
                   stderr);
        return 77;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runTests(argc, argv, {new TestRealPrinting});
}

#include "tst_print_real.moc"
