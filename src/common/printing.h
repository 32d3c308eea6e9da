#pragma once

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

struct PrintOutcome
{
    bool printed = false;
    QString reason; // why nothing was printed, as the end of an Italian sentence
};

namespace printing {

// What goes on the printed page: the window's image and, below it, one line saying what it is
// and when it was printed.
struct Page
{
    QImage image; // with its device pixel ratio: its logical size is its size on screen
    QString footer;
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
    // Set when the user has been told that nothing is printed: the module stops at once,
    // cancelling what it has started.
    std::shared_ptr<const std::atomic<bool>> abandoned;
    // Set when nobody is left to tell how the print went (the program is ending): the job is
    // still handed over, within its bound, but not followed.
    std::shared_ptr<const std::atomic<bool>> unwatched;
};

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
};

// The real printer. The work is done by the printing module, loaded at the first print: CUPS
// costs the start of the program nothing. Each print runs on a thread of its own, bounded in
// time: the job is handed over within `handOver` (a cancellation, where one is needed, takes
// a second or two more) and then followed for `follow`.
class DefaultPrinterService final : public PrintService
{
public:
    // The module installed with the program.
    static QString installedModule();

    explicit DefaultPrinterService(QString module = installedModule());
    ~DefaultPrinterService() override;
    void print(printing::Page page, Done done) override;

    std::chrono::milliseconds handOver{9000};
    std::chrono::milliseconds follow{20000};

private:
    struct Running;
    QString module_;
    void *library_ = nullptr;
    PrintOutcome (*entry_)(const printing::Request &) = nullptr;
    std::unique_ptr<Running> running_;
};
