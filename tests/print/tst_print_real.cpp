// Prints a calculator window for real, through CUPS, inside with-print-server.sh. The test
// command names the tests to run in each set-up: with a PDF printer as the default, the page
// must arrive as one PDF showing the whole window and its line, and a stopped, rejecting, stuck,
// slow or killed service must be reported, with the window answering throughout and no page
// coming out after a message said it would not; with no printer, or no server at all, Stampa
// must say why nothing was printed. Each failure leaves the window as it was.

#include "testsupport.h"

#include "app/signalend.h"
#include "common/printing.h"
#include "formulas/frmpma.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLibrary>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>

using namespace std::chrono_literals;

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
    // An event posted just after Stampa was handled while the print still went on.
    bool answeredWhilePrinting = false;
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
        QMetaObject::invokeMethod(
            window.data(),
            [&w, this] { w.answeredWhilePrinting = window && !button()->isEnabled(); },
            Qt::QueuedConnection);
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

// The bound to hand a job over, with the cancellation that may follow a failed one and a
// second for the test's own polling.
constexpr qint64 boundMs =
    std::chrono::milliseconds(printing::limits::handOver + printing::limits::cancel + 1s).count();
// The longest the windows may go without answering: generous enough that a loaded machine
// cannot break it, and shorter than one question to the service, which the window's thread
// would wait for if it ever asked one itself.
constexpr qint64 answeringMs = std::chrono::milliseconds(printing::limits::question / 2).count();
// The bounds for the fault table: long enough for a healthy job on the private service, short
// enough to keep the table quick where a page waits.
constexpr auto shortHandOver = 4s;
constexpr auto shortFollow = 5s;

// The recording printer's folder (recording-backend.sh): a job-<id>.out per page put out.
QString recorded()
{
    return qEnvironmentVariable("NORVIK_PRINT_RECORDED");
}

QStringList recordedPages()
{
    return QDir(recorded()).entryList({u"job-*.out"_s}, QDir::Files);
}

// The pages the recording printer put out since `before`, once every job it started has ended
// or a printer that hangs has had some seconds more.
QStringList settledPages(const QStringList &before)
{
    QElapsedTimer waited;
    waited.start();
    const QDir dir(recorded());
    for (;;) {
        bool running = false;
        for (const QString &started : dir.entryList({u"started-*"_s}))
            running = running || !dir.exists(QString(started).replace(u"started-"_s, u"ended-"_s));
        if (!running || waited.elapsed() > 8000)
            break;
        QTest::qWait(100);
    }
    QStringList now = recordedPages();
    for (const QString &old : before)
        now.removeAll(old);
    return now;
}

QStringList newRecordedPages(const QStringList &before)
{
    queueEmpty();
    return settledPages(before);
}

// The last document handed to the private server, as the program sent it.
QString handedOverDocument()
{
    const QDir spool(qEnvironmentVariable("NORVIK_PRINT_SPOOL"));
    const QStringList documents = spool.entryList({u"d*-001"_s}, QDir::Files, QDir::Time);
    return documents.isEmpty() ? QString() : spool.filePath(documents.front());
}

// A loopback port that nothing listens on.
quint16 closedPort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    quint16 port = 9; // discard, closed on a machine that offers nothing
    if (probe >= 0 && ::bind(probe, reinterpret_cast<sockaddr *>(&address), length) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (probe >= 0)
        ::close(probe);
    return port;
}

// What the nurse was told, by kind.
QString kindOf(const QList<RecordedMessage> &messages)
{
    if (messages.isEmpty())
        return u"printed"_s;
    const QString &first = messages.front().text;
    if (first.startsWith(u"La stampa non è stata eseguita"_s))
        return u"not printed"_s;
    if (first.startsWith(u"Non è certo che la pagina"_s))
        return u"not known"_s;
    if (messages.front().question && first.contains(u"è in attesa sulla stampante"_s))
        return u"waiting"_s;
    return u"other: "_s + first;
}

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

    // A result left beside an input changed since: the page says so above its own line, as the
    // record does, and the whole line is in the document handed over.
    void pageSaysItsResultIsOutOfDate()
    {
        QVERIFY(!output().isEmpty());
        const QStringList before = pdfs();
        {
            Window w;
            w.field("txtSistolica")->setText(u"200"_s);
            QCOMPARE(w.field("txtPMA")->text(), u"93"_s);
            QVERIFY(w.stampa().ended);
            QVERIFY2(w.real.messages.messages.isEmpty(),
                     qPrintable(w.real.messages.messages.value(0).text));
        }
        QCOMPARE(newPages(before).size(), 1);
        const QString text = handedOverText().simplified();
        QVERIFY2(text.contains(u"Nessun risultato per questi dati: sono cambiati dopo il calcolo "
                               "Calcolo Pressione Media Arteriosa – 21/12/2026 10:30 – Norvik"_s),
                 qPrintable(text));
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

    // SIGTERM while the page is being handed over (a slow service): the program ends as on
    // Esci, the job it holds is released within the bound, and none is left held.
    void signalDuringTheHandOver()
    {
        QVERIFY(!output().isEmpty());
        const QStringList before = pdfs();
        Proxy proxy({u"--delay-per-kib"_s, u"0.02"_s});
        QVERIFY(proxy.ready());
        auto w = std::make_unique<Window>();
        bool signalled = false;
        const SignalEnd ending([&signalled] { signalled = true; });
        QTest::mouseClick(w->button(), Qt::LeftButton);
        QVERIFY(!w->button()->isEnabled());
        QTimer::singleShot(300ms, [] { std::raise(SIGTERM); });
        QTRY_VERIFY(signalled);
        QVERIFY(!w->button()->isEnabled()); // still being handed over
        QElapsedTimer ending_;
        ending_.start();
        w.reset(); // the windows, then the print service, as the program ends
        qInfo("the print service ended after %lld ms", ending_.elapsed());
        QVERIFY(ending_.elapsed() < boundMs);
        QVERIFY2(queueEmpty(std::chrono::seconds(20)), "a job was left on the service");
        QCOMPARE(newPages(before).size(), 1);
    }

    // LPDEST or PRINTER set but empty names no queue, as CUPS's own tools take it: nothing is
    // printed on the default printer in its place, and the message says why.
    void emptyVariableNamesNoPrinter_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::newRow("LPDEST") << QByteArray("LPDEST");
        QTest::newRow("PRINTER") << QByteArray("PRINTER");
    }

    void emptyVariableNamesNoPrinter()
    {
        QFETCH(QByteArray, variable);
        QVERIFY(!output().isEmpty());
        const QStringList before = pdfs();
        qputenv(variable.constData(), "");
        {
            Window w;
            QVERIFY(w.stampa().ended);
            qunsetenv(variable.constData());
            QVERIFY(w.refused(u"la variabile d'ambiente %1 è vuota, e così non indica nessuna "
                              "stampante del servizio di stampa."_s.arg(QLatin1String(variable))));
        }
        QVERIFY(newPages(before).isEmpty());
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
        QVERIFY2(printed.longestGapMs < answeringMs,
                 qPrintable(QString::number(printed.longestGapMs)));
        QVERIFY(printed.greyedAndBusy);
        // Handled while the service was still stopped: the window's thread never waited on it.
        QVERIFY(printed.answeredWhilePrinting);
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
        QVERIFY2(printed.longestGapMs < answeringMs,
                 qPrintable(QString::number(printed.longestGapMs)));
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
        QVERIFY2(watched.longestGapMs < answeringMs,
                 qPrintable(QString::number(watched.longestGapMs)));
        if (!printed)
            QVERIFY2(watched.tookMs < boundMs, qPrintable(QString::number(watched.tookMs)));
        QTest::qWait(2000);
        QCOMPARE(newPages(before).size(), printed ? 1 : 0);
    }

    // The program's own thread never enters the printing library: called there, the module
    // refuses before it renders a page or reaches the service.
    void moduleRefusesTheWindowThread()
    {
        QLibrary module(QStringLiteral(NORVIK_PRINT_MODULE_FILE));
        const auto entry = reinterpret_cast<PrintOutcome (*)(const printing::Request &)>(
            module.resolve("norvik_print_on_default_printer"));
        QVERIFY2(entry, qPrintable(module.errorString()));
        int rendered = 0;
        printing::Request request;
        request.render = [&](const printing::Paper &) { return ++rendered, QByteArray("%PDF"); };
        request.handOverBy = request.followBy = printing::Request::Clock::now() + 5s;
        request.abandoned = std::make_shared<std::atomic<bool>>(false);
        request.unwatched = std::make_shared<std::atomic<bool>>(false);
        const PrintOutcome outcome = entry(request);
        QCOMPARE(outcome.kind, PrintOutcome::Kind::NotPrinted);
        QCOMPARE(rendered, 0);
    }

    // The sheet is the job's (the user's lpoptions included) and the page keeps inside the
    // printer's printable area, the line under the window.
    void sheetAndMargins_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QString>("media"); // chosen with lpoptions, or none
        QTest::addColumn<QSizeF>("sheet");  // points
        QTest::addColumn<double>("margin"); // points, on every side
        QTest::newRow("A5 chosen with lpoptions")
            << u"NorvikRec"_s << u"A5"_s << QSizeF(420.9, 595.3) << 0.0;
        QTest::newRow("a queue with 10 mm margins")
            << u"NorvikMargins"_s << QString() << QSizeF(595.3, 841.9) << 28.35;
    }

    void sheetAndMargins()
    {
        QFETCH(QString, queue);
        QFETCH(QString, media);
        QFETCH(QSizeF, sheet);
        QFETCH(double, margin);
        QVERIFY(!recorded().isEmpty());
        if (!media.isEmpty())
            QVERIFY(run(u"lpoptions"_s, {u"-p"_s, queue, u"-o"_s, u"media="_s + media}));
        qputenv("LPDEST", queue.toUtf8());
        const QStringList before = recordedPages();
        {
            Window w;
            QVERIFY(w.stampa().ended);
            QVERIFY2(w.real.messages.messages.isEmpty(),
                     qPrintable(w.real.messages.messages.value(0).text));
        }
        qunsetenv("LPDEST");
        if (!media.isEmpty())
            QVERIFY(run(u"lpoptions"_s, {u"-p"_s, queue, u"-r"_s, u"media"_s}));
        QCOMPARE(newRecordedPages(before).size(), 1);

        const QString document = handedOverDocument();
        QVERIFY(!document.isEmpty());
        const QString info = run(u"pdfinfo"_s, {document}).value_or(QString());
        const QRegularExpressionMatch size =
            QRegularExpression(u"Page size:\\s+([0-9.]+) x ([0-9.]+) pts"_s).match(info);
        QVERIFY2(size.hasMatch(), qPrintable(info));
        QVERIFY2(qAbs(size.captured(1).toDouble() - sheet.width()) < 1.5 &&
                     qAbs(size.captured(2).toDouble() - sheet.height()) < 1.5,
                 qPrintable(info));

        // At 72 DPI a pixel is a point: every mark lies inside the printable area, and the
        // line lies under the window's face.
        QTemporaryDir tmp;
        QVERIFY(run(u"pdftoppm"_s, {u"-r"_s, u"72"_s, u"-png"_s, u"-singlefile"_s, document,
                                    tmp.filePath(u"page"_s)}));
        const QImage page =
            QImage(tmp.filePath(u"page.png"_s)).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!page.isNull());
        const Ink ink = inkOf(page);
        QVERIFY2(ink.dark > 100, "the printed page is blank or nearly so");
        const QRectF printable =
            QRectF(QPointF(), sheet).adjusted(margin - 1, margin - 1, 1 - margin, 1 - margin);
        QVERIFY2(printable.contains(QRectF(ink.box)),
                 qPrintable(u"ink at %1,%2 %3x%4 on a %5x%6 sheet"_s.arg(ink.box.x())
                                .arg(ink.box.y())
                                .arg(ink.box.width())
                                .arg(ink.box.height())
                                .arg(page.width())
                                .arg(page.height())));
        const QSize face = faceOf(page, ink.box.topLeft());
        QVERIFY2(ink.box.bottom() > ink.box.top() + face.height() + 2, "no line under it");
    }

    // A printer that reports why it does not print: the question names the queue and says
    // why in plain Italian, whatever the reason's severity. The printer had the job when it was
    // cancelled, so nothing certain can be said of the page: the nurse is told to look.
    void waitingReasons_data()
    {
        QTest::addColumn<QString>("reason"); // as the printer reports it
        QTest::addColumn<QString>("why");
        QTest::newRow("out of paper") << u"media-empty-error"_s << u"la stampante è senza carta"_s;
        QTest::newRow("paper jam")
            << u"media-jam-error"_s << u"la carta si è inceppata nella stampante"_s;
        QTest::newRow("door open")
            << u"door-open-warning"_s << u"la stampante ha uno sportello aperto"_s;
        QTest::newRow("toner empty")
            << u"toner-empty-error"_s << u"il toner o l'inchiostro della stampante è finito"_s;
    }

    void waitingReasons()
    {
        QFETCH(QString, reason);
        QFETCH(QString, why);
        QVERIFY(!recorded().isEmpty());
        QVERIFY(run(u"lpadmin"_s, {u"-p"_s, u"NorvikRec"_s, u"-v"_s, u"norvik:/wait-"_s + reason,
                                   u"-o"_s, u"printer-error-policy=abort-job"_s}));
        QVERIFY(run(u"cupsenable"_s, {u"NorvikRec"_s}));
        const QStringList before = recordedPages();
        qputenv("LPDEST", "NorvikRec");
        QList<RecordedMessage> messages;
        {
            Window w;
            w.real.printer.handOver = shortHandOver;
            w.real.printer.follow = shortFollow;
            w.real.messages.answers = {true};
            QVERIFY(w.stampa(std::chrono::seconds(60)).ended);
            QTRY_COMPARE_WITH_TIMEOUT(
                w.real.messages.messages.size(), 2,
                int(std::chrono::milliseconds(printing::limits::cancel + printing::limits::grace)
                        .count()));
            messages = w.real.messages.messages;
        }
        qunsetenv("LPDEST");
        QVERIFY(run(u"cancel"_s, {u"-a"_s, u"NorvikRec"_s}));
        QVERIFY(settledPages(before).isEmpty());
        QVERIFY(messages.front().question);
        QVERIFY2(
            messages.front().text.contains(u"sulla stampante \"NorvikRec\": "_s + why + u"."_s),
            qPrintable(messages.front().text));
        QCOMPARE(messages.back().text,
                 u"La stampa è stata annullata, ma il servizio di stampa l'aveva già passata "
                 "alla stampante: non è certo che la pagina non sia uscita; controllare la "
                 "stampante."_s);
    }

    // PRINTER and LPDEST both set: LPDEST names the printer, as CUPS reads them.
    void printerAndLpdest_data()
    {
        QTest::addColumn<QByteArray>("lpdest");
        QTest::addColumn<QByteArray>("printer");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("said"); // nothing when printed
        QTest::newRow("LPDEST a printer, PRINTER none")
            << QByteArray("NorvikRec") << QByteArray("nosuch") << 1 << QString();
        QTest::newRow("LPDEST none, PRINTER a printer")
            << QByteArray("nosuch") << QByteArray("NorvikRec") << 0
            << u"La stampa non è stata eseguita: la stampante \"nosuch\", indicata dalla "
               "variabile d'ambiente LPDEST, non esiste sul servizio di stampa."_s;
    }

    void printerAndLpdest()
    {
        QFETCH(QByteArray, lpdest);
        QFETCH(QByteArray, printer);
        QFETCH(int, pages);
        QFETCH(QString, said);
        QVERIFY(!recorded().isEmpty());
        QVERIFY(run(u"lpadmin"_s, {u"-p"_s, u"NorvikRec"_s, u"-v"_s, u"norvik:/record"_s}));
        QVERIFY(run(u"cupsenable"_s, {u"NorvikRec"_s}));
        const QStringList before = recordedPages();
        qputenv("LPDEST", lpdest);
        qputenv("PRINTER", printer);
        QList<RecordedMessage> messages;
        {
            Window w;
            QVERIFY(w.stampa().ended);
            messages = w.real.messages.messages;
        }
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");
        QCOMPARE(newRecordedPages(before).size(), pages);
        QCOMPARE(messages.isEmpty() ? QString() : messages.front().text, said);
    }

    // Each row: a fault set up on the private service, the pages the recording printer put
    // out, and what the nurse was told. Whatever the fault, a page that came out is never
    // said not to be printed, and a page that did not come out is never met with silence.
    void faults_data()
    {
        QTest::addColumn<QString>("device");      // the recording queue's device URI
        QTest::addColumn<QString>("policy");      // its error policy
        QTest::addColumn<QStringList>("proxy");   // a misbehaving service in front, if any
        QTest::addColumn<QByteArray>("variable"); // names a missing queue, if set
        QTest::addColumn<QString>("action");      // done once the printer has started
        QTest::addColumn<bool>("cancel");         // the answer to «Annullare la stampa?»
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("said");

        const QString record = u"norvik:/record"_s;
        const QString abort = u"abort-job"_s;
        QTest::newRow("printed") << record << abort << QStringList{} << QByteArray() << QString()
                                 << false << 1 << u"printed"_s;
        QTest::newRow("release answer lost")
            << record << abort << QStringList{u"--drop-release-answer"_s} << QByteArray()
            << QString() << false << 1 << u"printed"_s;
        QTest::newRow("frozen after the job completed")
            << record << abort << QStringList{u"--freeze-after-release"_s} << QByteArray()
            << QString() << false << 1 << u"not known"_s;
        QTest::newRow("backend fails, job held for a retry")
            << u"norvik:/fail"_s << u"retry-job"_s << QStringList{} << QByteArray() << QString()
            << false << 0 << u"waiting"_s;
        QTest::newRow("backend hangs, cancelled")
            << u"norvik:/hang"_s << abort << QStringList{} << QByteArray() << QString() << true << 0
            << u"waiting"_s;
        QTest::newRow("printer on a closed loopback port")
            << u"socket://127.0.0.1:%1"_s.arg(closedPort()) << abort << QStringList{}
            << QByteArray() << QString() << false << 0 << u"waiting"_s;
        QTest::newRow("job not found")
            << u"norvik:/hang"_s << abort << QStringList{u"--job-not-found"_s} << QByteArray()
            << QString() << false << 0 << u"not known"_s;
        // Aborted once its backend said it could not reach the printer: not printed. Cancelled
        // once the backend had the job, the service's record cannot tell whether the page came
        // out, so neither can the nurse's message.
        QTest::newRow("job aborted") << u"norvik:/fail"_s << abort << QStringList{} << QByteArray()
                                     << QString() << false << 0 << u"not printed"_s;
        QTest::newRow("job cancelled") << u"norvik:/cancel"_s << abort << QStringList{}
                                       << QByteArray() << QString() << false << 0 << u"not known"_s;
        QTest::newRow("backend writes the page, then fails")
            << u"norvik:/recordfail"_s << abort << QStringList{} << QByteArray() << QString()
            << false << 1 << u"not known"_s;
        QTest::newRow("backend writes the page, then cancels")
            << u"norvik:/recordcancel"_s << abort << QStringList{} << QByteArray() << QString()
            << false << 1 << u"not known"_s;
        QTest::newRow("backend stops after the page, cancelled")
            << u"norvik:/recordhang"_s << abort << QStringList{} << QByteArray() << QString()
            << true << 1 << u"waiting"_s;
        QTest::newRow("PRINTER names a missing queue")
            << record << abort << QStringList{} << QByteArray("PRINTER") << QString() << false << 0
            << u"not printed"_s;
        QTest::newRow("LPDEST names a missing queue")
            << record << abort << QStringList{} << QByteArray("LPDEST") << QString() << false << 0
            << u"not printed"_s;
        // The private server is gone after it: the last row.
        QTest::newRow("killed while the backend still prints")
            << u"norvik:/slow"_s << abort << QStringList{} << QByteArray() << u"kill"_s << false
            << 1 << u"not known"_s;
    }

    void faults()
    {
        QFETCH(QString, device);
        QFETCH(QString, policy);
        QFETCH(QStringList, proxy);
        QFETCH(QByteArray, variable);
        QFETCH(QString, action);
        QFETCH(bool, cancel);
        QFETCH(int, pages);
        QFETCH(QString, said);
        QVERIFY(!recorded().isEmpty());
        QVERIFY(run(u"lpadmin"_s, {u"-p"_s, u"NorvikRec"_s, u"-v"_s, device, u"-o"_s,
                                   u"printer-error-policy="_s + policy}));
        QVERIFY(run(u"cupsenable"_s, {u"NorvikRec"_s}));
        const QStringList before = recordedPages();
        if (variable.isEmpty())
            qputenv("LPDEST", "NorvikRec");
        else
            qputenv(variable.constData(), "nosuch");
        std::optional<Proxy> relay;
        if (!proxy.isEmpty()) {
            relay.emplace(proxy);
            QVERIFY(relay->ready());
        }
        QList<RecordedMessage> messages;
        {
            Window w;
            w.real.printer.handOver = shortHandOver;
            w.real.printer.follow = shortFollow;
            w.real.messages.answers = {cancel};
            QTimer act;
            const QStringList startedBefore = QDir(recorded()).entryList({u"started-*"_s});
            if (!action.isEmpty()) {
                // Done from the event loop, while the window waits for the print.
                QObject::connect(&act, &QTimer::timeout, [&] {
                    if (QDir(recorded()).entryList({u"started-*"_s}) == startedBefore)
                        return;
                    act.stop();
                    if (action == u"kill"_s)
                        QVERIFY(signalService(SIGKILL));
                });
                act.start(50);
            }
            const Watched watched = w.stampa(std::chrono::seconds(60));
            QVERIFY(watched.ended);
            QVERIFY2(watched.longestGapMs < answeringMs,
                     qPrintable(QString::number(watched.longestGapMs)));
            // A cancellation runs on after the question, and is reported when it ends.
            if (cancel)
                QTRY_COMPARE_WITH_TIMEOUT(w.real.messages.messages.size(), 2,
                                          int(std::chrono::milliseconds(printing::limits::cancel +
                                                                        printing::limits::grace)
                                                  .count()));
            messages = w.real.messages.messages;
        }
        relay.reset();
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");
        const int came = int(settledPages(before).size());
        if (action != u"kill"_s)
            QVERIFY(run(u"cancel"_s, {u"-a"_s, u"NorvikRec"_s}));

        for (const RecordedMessage &m : messages)
            qInfo("said: %s", qPrintable(m.text));
        const QString kind = kindOf(messages);
        if (came > 0)
            QVERIFY2(kind != u"not printed"_s, "a printed page was said not to be printed");
        else
            QVERIFY2(!messages.isEmpty(), "no page came out, and nothing was said");
        QCOMPARE(came, pages);
        QCOMPARE(kind, said);
        if (!variable.isEmpty())
            QCOMPARE(messages.front().text,
                     u"La stampa non è stata eseguita: la stampante \"nosuch\", indicata dalla "
                     "variabile d'ambiente %1, non esiste sul servizio di stampa."_s.arg(
                         QString::fromLatin1(variable)));
        if (said == u"waiting"_s && pages > 0) {
            // The page is out: neither the question nor the cancellation says it is not.
            QVERIFY(messages.front().question);
            QVERIFY2(!messages.front().text.contains(u"non l'ha ancora stampata"_s),
                     qPrintable(messages.front().text));
            QCOMPARE(messages.size(), cancel ? 2 : 1);
            if (cancel)
                QCOMPARE(messages.back().text,
                         u"La stampa è stata annullata, ma il servizio di stampa l'aveva già "
                         "passata alla stampante: non è certo che la pagina non sia uscita; "
                         "controllare la stampante."_s);
        } else if (said == u"waiting"_s) {
            QVERIFY(messages.front().question);
            // The queue and, in plain Italian, why its page does not come.
            QVERIFY2(messages.front().text.contains(
                         u"sulla stampante \"NorvikRec\": la stampante non risponde (spenta, "
                         "scollegata o non raggiungibile)."_s),
                     qPrintable(messages.front().text));
            QCOMPARE(messages.size(), cancel ? 2 : 1);
            if (cancel)
                QCOMPARE(messages.back().text,
                         u"La stampa è stata annullata: la pagina non sarà stampata."_s);
        }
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
