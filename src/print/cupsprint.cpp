// The printing module: everything that needs CUPS, loaded by the program at its first print so
// that starting Norvik does not load it. It runs on a thread of its own and talks to the print
// service only through connections whose every wait is bounded: a service that is stuck, slow
// or gone costs a bounded time and gets a message that names it.

#include "print/cupsprint.h"

#include <cups/cups.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

using Clock = printing::Request::Clock;
using namespace std::chrono_literals;

const QString notAnswering = QStringLiteral("il servizio di stampa non risponde.");

// The time a step may still take, and whether the program still waits for it.
struct Budget
{
    Clock::time_point until;
    const std::atomic<bool> *abandoned = nullptr;

    bool over() const { return (abandoned && abandoned->load()) || Clock::now() >= until; }
    int millisecondsLeft() const
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        return int(std::clamp<std::chrono::milliseconds::rep>(left.count(), 1, 60000));
    }
};

// Called by CUPS each tenth of a second that a read or a write waits: 0 ends the wait.
int keepWaiting(http_t *, void *budget)
{
    return static_cast<const Budget *>(budget)->over() ? 0 : 1;
}

// A connection to the print service whose waits all end with `budget`.
class Connection
{
public:
    explicit Connection(Budget &budget)
    {
        int cancel = 0;
        http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                             budget.millisecondsLeft(), &cancel);
        if (http_)
            httpSetTimeout(http_, 0.1, keepWaiting, &budget);
    }
    ~Connection()
    {
        if (http_)
            httpClose(http_);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    explicit operator bool() const { return http_ != nullptr; }
    http_t *get() const { return http_; }

private:
    http_t *http_ = nullptr;
};

struct IppResponse
{
    explicit IppResponse(ipp_t *ipp) : ipp(ipp) {}
    ~IppResponse() { ippDelete(ipp); }
    IppResponse(const IppResponse &) = delete;
    IppResponse &operator=(const IppResponse &) = delete;
    ipp_t *ipp;
};

QByteArray printerUri(const char *name)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", name);
    return uri;
}

ipp_t *newRequest(ipp_op_t operation, const char *printer)
{
    ipp_t *request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri(printer).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    return request;
}

// Why CUPS refused a request, as the end of the sentence "La stampa non è stata eseguita: ".
QString refusal(ipp_status_t status, const QString &printer)
{
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return QStringLiteral("la stampante \"%1\" non accetta lavori.").arg(printer);
    case IPP_STATUS_ERROR_NOT_FOUND:
    case IPP_STATUS_ERROR_NOT_POSSIBLE:
        return QStringLiteral("la stampante \"%1\" non è disponibile.").arg(printer);
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_INTERNAL:
        return notAnswering;
    default:
        return QStringLiteral("la stampante \"%1\" ha rifiutato il lavoro (%2).")
            .arg(printer, QString::fromUtf8(cupsLastErrorString()));
    }
}

// The sheet named by a media keyword (PWG, PPD or legacy name), without margins.
std::optional<printing::Paper> paperNamed(const char *media)
{
    if (!media)
        return std::nullopt;
    const pwg_media_t *found = pwgMediaForPWG(media);
    if (!found)
        found = pwgMediaForPPD(media);
    if (!found)
        found = pwgMediaForLegacy(media);
    if (!found)
        return std::nullopt;
    // PWG sizes are in hundredths of a millimetre.
    return printing::Paper{QSizeF(found->width, found->length) * (72.0 / 2540.0), {}};
}

// The printer's default sheet, with its margins, from its media-col-default.
std::optional<printing::Paper> paperOf(ipp_t *printer)
{
    ipp_attribute_t *col = ippFindAttribute(printer, "media-col-default", IPP_TAG_BEGIN_COLLECTION);
    ipp_t *media = col ? ippGetCollection(col, 0) : nullptr;
    ipp_attribute_t *sizeAttribute =
        media ? ippFindAttribute(media, "media-size", IPP_TAG_BEGIN_COLLECTION) : nullptr;
    ipp_t *size = sizeAttribute ? ippGetCollection(sizeAttribute, 0) : nullptr;
    if (!size)
        return paperNamed(
            ippGetString(ippFindAttribute(printer, "media-default", IPP_TAG_ZERO), 0, nullptr));
    const auto hundredths = [](ipp_t *in, const char *name) {
        ipp_attribute_t *a = ippFindAttribute(in, name, IPP_TAG_INTEGER);
        return a ? ippGetInteger(a, 0) * (72.0 / 2540.0) : 0.0;
    };
    // Sizes given in points (as a PPD gives them) come back from hundredths of a millimetre a
    // few hundredths of a point off; the sheet is taken to a tenth of a point, so that the page
    // is the printer's own and no filter rescales it.
    const auto tenth = [](double points) { return std::round(points * 10) / 10; };
    const QSizeF sheet(tenth(hundredths(size, "x-dimension")),
                       tenth(hundredths(size, "y-dimension")));
    if (sheet.isEmpty())
        return std::nullopt;
    const QMarginsF margins(
        hundredths(media, "media-left-margin"), hundredths(media, "media-top-margin"),
        hundredths(media, "media-right-margin"), hundredths(media, "media-bottom-margin"));
    return printing::Paper{sheet, margins};
}

// Cancels a job that must not print, in a second or so: a service that is stuck finds the
// request waiting when it wakes, and the job is held until then in any case.
void cancelJob(const char *printer, int job)
{
    Budget budget{Clock::now() + 1500ms};
    Connection connection(budget);
    if (connection)
        cupsCancelJob2(connection.get(), printer, job, 0);
}

// The hand-over, up to the point where the service holds the job for printing: the job is
// created held, its page sent, then released. Whatever fails before the release leaves a job
// that never prints, and it is cancelled.
struct HandedOver
{
    std::optional<PrintOutcome> failed;
    QString printer;
    int job = 0;
};

HandedOver refused(const QString &why)
{
    return {PrintOutcome{false, why}, {}, 0};
}

HandedOver handOver(const printing::Request &request)
{
    Budget budget{request.handOverBy, request.abandoned.get()};
    Connection connection(budget);
    if (!connection)
        return refused(notAnswering);

    // The default destination, as the user has chosen it (environment, lpoptions, server).
    cups_dest_t *destinations = nullptr;
    const int count = cupsGetDests2(connection.get(), &destinations);
    const ipp_status_t listed = cupsLastError();
    const cups_dest_t *chosen = cupsGetDest(nullptr, nullptr, count, destinations);
    if (!chosen) {
        cupsFreeDests(count, destinations);
        if (budget.over() || (count == 0 && listed > IPP_STATUS_OK_EVENTS_COMPLETE &&
                              listed != IPP_STATUS_ERROR_NOT_FOUND))
            return refused(notAnswering);
        return refused(QStringLiteral("non è configurata nessuna stampante predefinita."));
    }
    HandedOver result;
    result.printer = QString::fromUtf8(chosen->name);
    const QByteArray name = chosen->name;
    // A sheet the user chose for the destination (lpoptions, an instance) goes with the job.
    const char *chosenMedia = cupsGetOption("media", chosen->num_options, chosen->options);
    const std::optional<printing::Paper> chosenPaper = paperNamed(chosenMedia);
    cups_option_t *options = nullptr;
    int optionCount = 0;
    if (chosenPaper)
        optionCount = cupsAddOption("media", chosenMedia, optionCount, &options);
    cupsFreeDests(count, destinations);
    struct Options
    {
        int &count;
        cups_option_t *&options;
        ~Options() { cupsFreeOptions(count, options); }
    } freeOptions{optionCount, options};

    // Its state and its sheet.
    ipp_t *query = newRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, name.constData());
    static const char *const wanted[] = {"printer-state", "printer-is-accepting-jobs",
                                         "media-col-default", "media-default"};
    ippAddStrings(query, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(std::size(wanted)), nullptr, wanted);
    const IppResponse printer(cupsDoRequest(connection.get(), query, "/"));
    if (!printer.ipp || budget.over())
        return refused(notAnswering);
    if (ippGetStatusCode(printer.ipp) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return refused(refusal(ippGetStatusCode(printer.ipp), result.printer));
    ipp_attribute_t *state = ippFindAttribute(printer.ipp, "printer-state", IPP_TAG_ENUM);
    if (state && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED)
        return refused(QStringLiteral("la stampante \"%1\" è ferma.").arg(result.printer));
    ipp_attribute_t *accepting =
        ippFindAttribute(printer.ipp, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    if (accepting && !ippGetBoolean(accepting, 0))
        return refused(refusal(IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS, result.printer));

    printing::Paper paper{QSizeF(595.28, 841.89), {}}; // A4, when the printer says nothing
    if (const auto known = paperOf(printer.ipp))
        paper = *known;
    if (chosenPaper)
        paper = {chosenPaper->size, paper.margins};
    const QByteArray pdf = request.render(paper);
    if (pdf.isEmpty())
        return refused(QStringLiteral("non è stato possibile preparare la pagina da stampare."));
    if (budget.over())
        return refused(notAnswering);

    // The page is laid out for the sheet already, turned where that helps: the filters are
    // asked neither to scale it nor to turn it again.
    optionCount = cupsAddOption("print-scaling", "none", optionCount, &options);
    optionCount = cupsAddOption("nopdfAutoRotate", "true", optionCount, &options);
    optionCount = cupsAddOption("job-hold-until", "indefinite", optionCount, &options);
    result.job = cupsCreateJob(connection.get(), name.constData(), "Norvik", optionCount, options);
    if (result.job == 0) {
        result.failed = PrintOutcome{
            false, budget.over() ? notAnswering : refusal(cupsLastError(), result.printer)};
        return result;
    }
    const auto failAndCancel = [&](const PrintOutcome &why) {
        cancelJob(name.constData(), result.job);
        result.failed = why;
        return result;
    };
    if (cupsStartDocument(connection.get(), name.constData(), result.job, "Norvik", CUPS_FORMAT_PDF,
                          1) != HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(connection.get(), pdf.constData(), size_t(pdf.size())) !=
            HTTP_STATUS_CONTINUE) {
        cupsFinishDocument(connection.get(), name.constData());
        return failAndCancel(
            {false, budget.over() ? notAnswering : refusal(cupsLastError(), result.printer)});
    }
    if (cupsFinishDocument(connection.get(), name.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE ||
        budget.over())
        return failAndCancel(
            {false, budget.over() ? notAnswering : refusal(cupsLastError(), result.printer)});

    ipp_t *release = newRequest(IPP_OP_RELEASE_JOB, name.constData());
    ippAddInteger(release, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", result.job);
    const IppResponse released(cupsDoRequest(connection.get(), release, "/jobs/"));
    if (!released.ipp)
        return failAndCancel({false, notAnswering});
    if (ippGetStatusCode(released.ipp) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return failAndCancel({false, refusal(ippGetStatusCode(released.ipp), result.printer)});
    return result;
}

// Follows a job the service holds until it has printed it, or until `request.followBy`: a job
// that ends without printing, or that the service loses, is reported.
PrintOutcome follow(const printing::Request &request, const HandedOver &job)
{
    const QString lost = QStringLiteral("il servizio di stampa si è interrotto: la pagina non è "
                                        "stata stampata.");
    const QByteArray name = job.printer.toUtf8();
    bool gone = false; // the service refuses or drops connections, since goneSince
    Clock::time_point goneSince;
    for (;;) {
        if (request.abandoned->load() || request.unwatched->load())
            return {true, {}};
        Budget budget{std::min(Clock::now() + 2s, request.followBy), request.abandoned.get()};
        bool stuck = false; // a question got no answer in its time
        bool answered = false;
        if (Connection connection(budget); connection) {
            ipp_t *query = newRequest(IPP_OP_GET_JOB_ATTRIBUTES, name.constData());
            ippAddInteger(query, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job.job);
            ippAddString(query, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                         "job-state");
            const IppResponse answer(cupsDoRequest(connection.get(), query, "/"));
            answered = answer.ipp != nullptr;
            // A question that fails before its time is up met a service that went away.
            stuck = !answered && budget.over();
            ipp_attribute_t *state =
                answered ? ippFindAttribute(answer.ipp, "job-state", IPP_TAG_ENUM) : nullptr;
            if (answered && ippGetStatusCode(answer.ipp) == IPP_STATUS_ERROR_NOT_FOUND)
                return {false, QStringLiteral("il servizio di stampa ha perso il lavoro: la "
                                              "pagina non è stata stampata.")};
            switch (state ? ippGetInteger(state, 0) : 0) {
            case IPP_JSTATE_COMPLETED:
                return {true, {}};
            case IPP_JSTATE_CANCELED:
                return {false, QStringLiteral("il lavoro è stato annullato: la pagina non è "
                                              "stata stampata.")};
            case IPP_JSTATE_ABORTED:
                return {false, QStringLiteral("la stampante \"%1\" ha interrotto il lavoro: la "
                                              "pagina non è stata stampata.")
                                   .arg(job.printer)};
            default:
                break; // pending, held or processing: still on its way
            }
        }
        if (answered || stuck) {
            gone = false;
        } else if (!gone) {
            gone = true;
            goneSince = Clock::now();
        }
        // A service that stays away for seconds has lost what it held.
        if (gone && Clock::now() - goneSince >= 5s)
            return {false, lost};
        if (Clock::now() >= request.followBy) {
            if (gone)
                return {false, lost};
            if (stuck)
                return {false, QStringLiteral("il servizio di stampa ha la pagina ma non "
                                              "risponde più: potrebbe non stamparla.")};
            return {true, {}}; // the service has it, on its way to the printer
        }
        for (int i = 0; i < 5 && !request.abandoned->load() && !request.unwatched->load(); ++i)
            std::this_thread::sleep_for(50ms);
    }
}

} // namespace

PrintOutcome norvik_print_on_default_printer(const printing::Request &request)
{
    const HandedOver job = handOver(request);
    if (job.failed)
        return *job.failed;
    return follow(request, job);
}
