#include "common/printing.h"

#include "common/version.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>

#include <list>
#include <thread>

namespace printing {

namespace {

// The line's font: a plain sans face, at 7 points where the sheet is wide enough, down to 6;
// narrower still, the line is wrapped.
constexpr double footerPoints = 7.0;
constexpr double smallestFooterPoints = 6.0;

QFont footerFont(double points)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Measures text as the page draws it, in points: on a device of 72 dots per inch.
QFontMetricsF pointMetrics(const QFont &font)
{
    static const QImage points = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(72 / 0.0254));
        image.setDotsPerMeterY(qRound(72 / 0.0254));
        return image;
    }();
    return QFontMetricsF(font, &points);
}

constexpr int footerFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// The placement in a printable frame `frame` (points), upright in that frame.
Placement placeIn(QSizeF image, const QString &footer, QSizeF frame)
{
    Placement p;
    // The largest size, up to 7 points, at which the line fits the frame's width; below 6
    // points it is wrapped instead.
    // The widest of the footer's lines sets its size: a page may carry a warning above the
    // line, and the formulas and confirmed values below it.
    double wide = 0;
    for (const QString &line : footer.split(u'\n'))
        wide = std::max(wide, pointMetrics(footerFont(footerPoints)).horizontalAdvance(line));
    p.footerPoints = footerPoints;
    if (wide > frame.width() && wide > 0)
        p.footerPoints = std::max(smallestFooterPoints, footerPoints * frame.width() / wide * 0.98);
    const QFontMetricsF metrics = pointMetrics(footerFont(p.footerPoints));
    const double gap = metrics.height() * 0.5;
    const double textHigh =
        metrics.boundingRect(QRectF(0, 0, frame.width(), 1e6), footerFlags, footer).height();
    const double roomHigh = frame.height() - gap - textHigh;
    if (image.width() > 0 && image.height() > 0)
        p.scale = std::clamp(std::min(frame.width() / image.width(), roomHigh / image.height()),
                             0.0, 1.0);
    p.image = QRectF(QPointF(0, 0), image * p.scale);
    p.footer = QRectF(0, p.image.bottom() + gap, frame.width(), textHigh);
    return p;
}

} // namespace

QString footerLine(const QString &title, const QDateTime &when)
{
    return QStringLiteral("%1 – %2 – %3")
        .arg(title, when.toString(QStringLiteral("dd/MM/yyyy hh:mm")), nameAndVersion());
}

Placement place(QSizeF imagePoints, const QString &footer, const Paper &paper)
{
    const QRectF printable = QRectF(QPointF(0, 0), paper.size).marginsRemoved(paper.margins);
    const Placement upright = placeIn(imagePoints, footer, printable.size());
    Placement turned = placeIn(imagePoints, footer, printable.size().transposed());
    turned.turned = true;
    // Turned only when the image is really larger so, not for a rounding's worth.
    return turned.scale > upright.scale * 1.001 ? turned : upright;
}

void drawPage(QPainter &painter, const Page &page, const Paper &paper)
{
    // The image's logical pixels are 1/96 inch.
    const QSizeF imagePoints = page.image.deviceIndependentSize() * (72.0 / 96.0);
    const Placement at = place(imagePoints, page.footer, paper);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(paper.margins.left(), paper.margins.top());
    if (at.turned) {
        // The frame's top edge runs down the printable area's right edge.
        const double printableWidth =
            paper.size.width() - paper.margins.left() - paper.margins.right();
        painter.translate(printableWidth, 0);
        painter.rotate(90);
    }
    painter.drawImage(at.image, page.image);
    painter.setFont(footerFont(at.footerPoints));
    painter.setPen(Qt::black);
    painter.drawText(at.footer, footerFlags, page.footer);
    painter.restore();
}

QByteArray renderPdf(const Page &page, const Paper &paper)
{
    QByteArray pdf;
    QBuffer out(&pdf);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    {
        QPdfWriter writer(&out);
        // One unit is one point, so that fonts and the sheet share their measure.
        writer.setResolution(72);
        writer.setPageLayout(
            QPageLayout(QPageSize(paper.size, QPageSize::Point, QString(), QPageSize::ExactMatch),
                        QPageLayout::Portrait, QMarginsF()));
        writer.setTitle(page.footer.section(u'\n', 0, 0));
        writer.setCreator(QStringLiteral("Norvik"));
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        drawPage(painter, page, paper);
        if (!painter.end())
            return {};
    }
    return pdf;
}

std::optional<Wording> wordingOf(const PrintOutcome &outcome, const QString &title)
{
    const QString of = title.isEmpty() ? QString() : QStringLiteral(" di \"%1\"").arg(title);
    switch (outcome.kind) {
    case PrintOutcome::Kind::Printed:
        return std::nullopt;
    case PrintOutcome::Kind::NotPrinted:
        return Wording{
            QStringLiteral("La stampa%1 non è stata eseguita: %2.").arg(of, outcome.reason),
            MessageIcon::Exclamation};
    case PrintOutcome::Kind::NotKnown:
        break;
    case PrintOutcome::Kind::Waiting:
        return Wording{QStringLiteral("La pagina%1 è in attesa sulla stampante \"%2\": %3.\n"
                                      "Annullare la stampa?")
                           .arg(of, outcome.printer, outcome.reason),
                       MessageIcon::Exclamation, true};
    }
    return Wording{QStringLiteral("Non è certo che la pagina%1 sia stata stampata: %2; controllare "
                                  "la stampante.")
                       .arg(of, outcome.reason),
                   MessageIcon::Exclamation};
}

Wording cancelWordingOf(const PrintOutcome &cancelled, const QString &title)
{
    const QString of = title.isEmpty() ? QString() : QStringLiteral(" di \"%1\"").arg(title);
    switch (cancelled.kind) {
    case PrintOutcome::Kind::NotPrinted:
        return {
            QStringLiteral("La stampa%1 è stata annullata: la pagina non sarà stampata.").arg(of),
            MessageIcon::Information};
    case PrintOutcome::Kind::Printed:
        return {QStringLiteral("La stampa%1 non è stata annullata: la pagina era già stata "
                               "stampata.")
                    .arg(of),
                MessageIcon::Information};
    case PrintOutcome::Kind::NotKnown:
        if (cancelled.begun)
            return {QStringLiteral("La stampa%1 è stata annullata, ma il servizio di stampa "
                                   "l'aveva già passata alla stampante: non è certo che la "
                                   "pagina non sia uscita; controllare la stampante.")
                        .arg(of),
                    MessageIcon::Exclamation};
        break;
    case PrintOutcome::Kind::Waiting:
        break;
    }
    return {QStringLiteral("Non è certo che la stampa%1 sia stata annullata: %2; controllare la "
                           "stampante.")
                .arg(of, cancelled.reason),
            MessageIcon::Exclamation};
}

void report(MessageService &messages, PrintService &printer, QWidget *window,
            const PrintOutcome &outcome, const QString &title)
{
    // A window that has gone is named in the message, which then has no parent.
    const auto named = [title](const QPointer<QWidget> &over) { return over ? QString() : title; };
    const QPointer<QWidget> over(window);
    const std::optional<Wording> said = wordingOf(outcome, named(over));
    if (!said)
        return;
    if (!said->asksToCancel) {
        messages.show(over, said->text, said->icon);
        return;
    }
    if (!messages.ask(over, said->text, said->icon))
        return; // the page goes on waiting, as she chose
    printer.cancel(outcome, [&messages, over, named](const PrintOutcome &cancelled) {
        const Wording result = cancelWordingOf(cancelled, named(over));
        messages.show(over, result.text, result.icon);
    });
}

} // namespace printing

struct DefaultPrinterService::Running
{
    struct Job
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> abandoned = std::make_shared<std::atomic<bool>>(false);
        std::shared_ptr<std::atomic<bool>> unwatched = std::make_shared<std::atomic<bool>>(false);
        Done done;
    };

    QObject receiver; // lives on the user interface's thread: results are delivered there
    std::list<std::shared_ptr<Job>> jobs;

    // The first outcome of a job is reported; a later one is dropped.
    static void report(Job &job, const PrintOutcome &outcome)
    {
        job.abandoned->store(true);
        if (const Done done = std::exchange(job.done, nullptr))
            done(outcome);
    }

    ~Running()
    {
        // The program is ending: a page being handed over still goes to the printer, within
        // the bound, but nobody is left to hear how it went.
        for (const auto &job : jobs)
            job->unwatched->store(true);
        for (const auto &job : jobs)
            if (job->thread.joinable())
                job->thread.join();
    }
};

QString DefaultPrinterService::installedModule()
{
    // Beside the program, at the same relative place in the build tree and once installed; an
    // absolute path, so that no library search path can put another module in its place.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + u'/' +
                           QStringLiteral(NORVIK_PRINT_MODULE));
}

DefaultPrinterService::DefaultPrinterService(QString module)
    : module_(std::move(module)), running_(std::make_unique<Running>())
{
}

DefaultPrinterService::~DefaultPrinterService() = default;

bool DefaultPrinterService::load(const Done &done)
{
    if (entry_ && cancelEntry_)
        return true;
    // The module stays loaded for the rest of the run.
    if (!library_)
        library_ =
            dlopen(QFile::encodeName(module_).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (library_) {
        entry_ =
            reinterpret_cast<decltype(entry_)>(dlsym(library_, "norvik_print_on_default_printer"));
        cancelEntry_ =
            reinterpret_cast<decltype(cancelEntry_)>(dlsym(library_, "norvik_cancel_print"));
    }
    if (entry_ && cancelEntry_)
        return true;
    const char *words = dlerror();
    QString reason = QStringLiteral("il modulo di stampa di Norvik non si carica");
    if (words && *words)
        reason = QStringLiteral("il modulo di stampa di Norvik non si carica: %1")
                     .arg(QString::fromLocal8Bit(words));
    done(PrintOutcome::notPrinted(reason));
    return false;
}

void DefaultPrinterService::start(printing::Request request,
                                  std::function<PrintOutcome(const printing::Request &)> work,
                                  Done done)
{
    Running &running = *running_;
    const auto job = std::make_shared<Running::Job>();
    running.jobs.push_back(job);
    job->done = std::move(done);
    request.abandoned = job->abandoned;
    request.unwatched = job->unwatched;
    const auto bound =
        std::max(request.handOverBy, request.followBy) - printing::Request::Clock::now();

    job->thread = std::thread([work = std::move(work), request = std::move(request), &running,
                               job = std::weak_ptr<Running::Job>(job)] {
        const PrintOutcome outcome = work(request);
        QMetaObject::invokeMethod(
            &running.receiver,
            [&running, job, outcome] {
                if (const auto ended = job.lock()) {
                    ended->thread.join();
                    running.jobs.remove(ended);
                    Running::report(*ended, outcome);
                }
            },
            Qt::QueuedConnection);
    });

    // Should the module ever outlive its own bounds, the user is not kept waiting; what became
    // of the page is then not known.
    QTimer::singleShot(
        std::chrono::duration_cast<std::chrono::milliseconds>(bound) + printing::limits::grace,
        &running.receiver, [job = std::weak_ptr<Running::Job>(job)] {
            if (const auto late = job.lock())
                Running::report(*late, PrintOutcome::notKnown(
                                           QStringLiteral("il servizio di stampa non risponde")));
        });
}

void DefaultPrinterService::print(printing::Page page, Done done)
{
    if (!load(done))
        return;
    const auto now = printing::Request::Clock::now();
    printing::Request request;
    request.render = [page = std::move(page)](const printing::Paper &paper) {
        return printing::renderPdf(page, paper);
    };
    request.handOverBy = now + handOver;
    request.followBy = now + handOver + follow;
    start(std::move(request), entry_, std::move(done));
}

bool DefaultPrinterService::busy() const
{
    return !running_->jobs.empty();
}

void DefaultPrinterService::cancel(const PrintOutcome &waiting, Done done)
{
    if (!load(done))
        return;
    const auto now = printing::Request::Clock::now();
    printing::Request request;
    request.handOverBy = request.followBy = now + printing::limits::cancel;
    start(
        std::move(request),
        [entry = cancelEntry_, waiting](const printing::Request &bounds) {
            return entry(bounds, waiting);
        },
        std::move(done));
}
