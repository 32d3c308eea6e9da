#pragma once

#include "common/messages.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QPainter;

// How a print went, as far as Norvik can know it.
struct PrintOutcome
{
    enum class Kind {
        Printed,    // the service reports the job completed
        NotPrinted, // no page can come: refused before it was released, cancelled, aborted
        NotKnown,   // the page was handed over, then the service's answers were lost
        Waiting,    // the job is still queued, held or printing when the follow ends
    };
    Kind kind = Kind::NotKnown;
    // Why, as an Italian clause without its full stop (empty when printed).
    QString reason;
    // The job that waits, for a cancellation.
    QString printer;
    int job = 0;
    // The print service had started the job on the printer: its page may be out, whatever
    // became of the job after.
    bool begun = false;

    static PrintOutcome printed() { return {Kind::Printed, {}, {}, 0}; }
    static PrintOutcome notPrinted(QString why)
    {
        return {Kind::NotPrinted, std::move(why), {}, 0};
    }
    static PrintOutcome notKnown(QString why) { return {Kind::NotKnown, std::move(why), {}, 0}; }
    static PrintOutcome waiting(QString why, QString printer, int job)
    {
        return {Kind::Waiting, std::move(why), std::move(printer), job};
    }
};

namespace printing {

// Every time limit of a print, in one place.
namespace limits {
using namespace std::chrono_literals;
// Handing the page over: connecting, reading the printer's state, creating the job, sending the
// page and releasing it. A healthy local service does it in well under a second; a network
// service or a busy machine may take a few. Past it, a job that was not released never prints.
inline constexpr std::chrono::milliseconds handOver = 9s;
// Following the released job until the service reports it completed. Long enough for a printer
// that warms up; a job that has not ended by then is reported as waiting.
inline constexpr std::chrono::milliseconds follow = 20s;
// Each question to the service while following or cancelling: a frozen service costs no more.
inline constexpr std::chrono::milliseconds question = 2s;
// The pause between two questions while following.
inline constexpr std::chrono::milliseconds poll = 250ms;
// A service that refuses every connection this long has gone away (a restart takes about a
// second).
inline constexpr std::chrono::milliseconds gone = 5s;
// Cancelling a job, at the user's request or because it was never released.
inline constexpr std::chrono::milliseconds cancel = 3s;
// How often a wait (a question to the service, the pause between two) checks whether it is
// still wanted: a window closed or a program ending stops the work within it.
inline constexpr std::chrono::milliseconds wake = 100ms;
// Beyond its own bounds, the user is told anyway that the service does not answer, should the
// printing module itself ever hang.
inline constexpr std::chrono::milliseconds grace = 5s;
} // namespace limits

// What goes on the printed page: the window's image and, below it, one line saying what it is
// and when it was printed.
struct Page
{
    QImage image; // with its device pixel ratio: its logical size is its size on screen
    QString footer; // its lines separated by line feeds, the title, time and program first
};

// The sheet of a printer, in points: its size and the margins it cannot print in.
struct Paper
{
    QSizeF size;
    QMarginsF margins;
};

// The line under the window's image: "title – dd/mm/yyyy hh:mm – Norvik 1.5 beta".
QString footerLine(const QString &title, const QDateTime &when);

// Where the image and its line go on a sheet, in points from the sheet's top-left corner,
// before any turn. The image keeps its size on screen when it fits in the printable area with
// its line, and is scaled down keeping its proportions when it does not; the whole is turned a
// quarter only when that lets the image be larger.
struct Placement
{
    bool turned = false;
    double scale = 1.0;      // of the image, against its size on screen
    QRectF image;            // in the (turned) printable frame
    QRectF footer;           // ditto: the box the line or lines are written in
    double footerPoints = 0; // the size of the line's font
};
Placement place(QSizeF imagePoints, const QString &footer, const Paper &paper);

// Draws the page on `painter`, whose device is the sheet `paper` at one unit a point.
void drawPage(QPainter &painter, const Page &page, const Paper &paper);

// The page as a one-page PDF for `paper`; empty when it could not be made.
QByteArray renderPdf(const Page &page, const Paper &paper);

// One print handed to the printing module, which runs it on a thread of its own.
struct Request
{
    using Clock = std::chrono::steady_clock;
    // The PDF of the page for the printer's paper.
    std::function<QByteArray(const Paper &)> render;
    // Until then the job may be handed over; past it, nothing is printed.
    Clock::time_point handOverBy;
    // Until then the job, once handed over, is followed until the service has finished it.
    Clock::time_point followBy;
    // Set once the user has been told how the print went (the module outlived its bounds): the
    // module stops at once, cancelling what it has started and not yet released.
    std::shared_ptr<const std::atomic<bool>> abandoned;
    // Set when nobody is left to tell how the print went (the program is ending): the job is
    // still handed over, within its bound, but not followed.
    std::shared_ptr<const std::atomic<bool>> unwatched;
};

// What the user is told of a print: the text, its icon, and whether it asks «Annullare la
// stampa?». `title` names the window when it has closed meanwhile.
struct Wording
{
    QString text;
    MessageIcon icon;
    bool asksToCancel = false;
};
// Nothing to say for a printed page.
std::optional<Wording> wordingOf(const PrintOutcome &outcome, const QString &title = {});
// What is said once a waiting job's cancellation has ended: NotPrinted when the service
// confirmed it before the printer had started the job, Printed when the page had come out
// meanwhile, NotKnown otherwise (a job cancelled after the printer had started it too).
Wording cancelWordingOf(const PrintOutcome &cancelled, const QString &title = {});

} // namespace printing

class PrintService;

namespace printing {
// Tells the user how a print went, over `parent` (nullptr once the window has gone), and
// cancels a waiting job if she asks to.
void report(MessageService &messages, PrintService &printer, QWidget *parent,
            const PrintOutcome &outcome, const QString &title = {});

} // namespace printing

// Prints a page on the default printer, without a dialog and without holding up the caller.
class PrintService
{
public:
    using Done = std::function<void(const PrintOutcome &)>;
    virtual ~PrintService() = default;
    // Starts the print and returns at once; `done` is called once, on the calling thread (the
    // user interface's), when the print has ended. It may be called before print() returns.
    virtual void print(printing::Page page, Done done) = 0;
    // Cancels the job of a Waiting outcome in the same way; `done` hears NotPrinted when the
    // cancellation is confirmed, Printed when the page came out first, NotKnown otherwise.
    virtual void cancel(const PrintOutcome &waiting, Done done) = 0;
    // A print or a cancellation has started and not yet ended.
    virtual bool busy() const = 0;
};

// The real printer. The work is done by the printing module, loaded at the first print: CUPS
// costs the start of the program nothing. Each print runs on a thread of its own, bounded in
// time: the job is handed over within `handOver` (a cancellation, where one is needed, takes
// a second or two more) and then followed for `follow` (printing::limits says why).
class DefaultPrinterService final : public PrintService
{
public:
    // The module installed with the program.
    static QString installedModule();

    explicit DefaultPrinterService(QString module = installedModule());
    ~DefaultPrinterService() override;
    void print(printing::Page page, Done done) override;
    void cancel(const PrintOutcome &waiting, Done done) override;
    bool busy() const override;

    std::chrono::milliseconds handOver = printing::limits::handOver;
    std::chrono::milliseconds follow = printing::limits::follow;

private:
    struct Running;
    bool load(const Done &done);
    // Runs `work` on a thread of its own, with the bounds of `request`, and reports its outcome.
    void start(printing::Request request,
               std::function<PrintOutcome(const printing::Request &)> work, Done done);
    QString module_;
    void *library_ = nullptr;
    PrintOutcome (*entry_)(const printing::Request &) = nullptr;
    PrintOutcome (*cancelEntry_)(const printing::Request &, const PrintOutcome &) = nullptr;
    std::unique_ptr<Running> running_;
};
