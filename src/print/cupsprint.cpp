// The printing module: everything that needs CUPS, loaded by the program at its first print so
// that starting Norvik does not load it. It runs on a thread of its own and talks to the print
// service only through connections whose every wait is bounded: a service that is stuck, slow
// or gone costs a bounded time and gets a message that names it.

#include "print/cupsprint.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include <cups/cups.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <thread>

namespace {

using Clock = printing::Request::Clock;
using namespace std::chrono_literals;

namespace limits = printing::limits;

const QString notAnswering = QStringLiteral("il servizio di stampa non risponde");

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
        return int(std::clamp<std::chrono::milliseconds::rep>(left.count(), 1,
                                                              std::numeric_limits<int>::max()));
    }
};

// Called by CUPS each limits::wake that a read or a write waits: 0 ends the wait.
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
            httpSetTimeout(http_, std::chrono::duration<double>(limits::wake).count(), keepWaiting,
                           &budget);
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

// Why CUPS refused a request, as a clause.
QString refusal(ipp_status_t status, const QString &printer)
{
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return QStringLiteral("la stampante \"%1\" non accetta lavori").arg(printer);
    case IPP_STATUS_ERROR_NOT_FOUND:
    case IPP_STATUS_ERROR_NOT_POSSIBLE:
        return QStringLiteral("la stampante \"%1\" non è disponibile").arg(printer);
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_INTERNAL:
        return notAnswering;
    default:
        return QStringLiteral("la stampante \"%1\" ha rifiutato il lavoro (%2)")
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

// Whether the caller is the application's own thread, which must never wait on CUPS.
bool onApplicationThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

const QString refusedOnApplicationThread =
    QStringLiteral("il modulo di stampa è stato chiamato dal thread della finestra");

// What the service said of a job.
struct JobFacts
{
    bool found = true;
    int state = 0;
    QStringList reasons;
    QString message; // the service's own words on the job or its printer
    // The service had started the job: its record shows a time at which it went to the printer,
    // or impressions or sheets done. From then on the page may have come out, whatever follows.
    bool begun = false;
};

// What the service said of a printer.
struct PrinterFacts
{
    int state = 0;
    QStringList reasons;
    QString message;
};

// How a question to the service went: answered, no answer in its time (a service that is stuck
// or frozen), or refused at once (a service that has gone away).
enum class Answer { Given, Stuck, Gone };

QStringList stringsOf(ipp_t *in, const char *name)
{
    QStringList values;
    ipp_attribute_t *a = ippFindAttribute(in, name, IPP_TAG_ZERO);
    for (int i = 0; a && i < ippGetCount(a); ++i)
        if (const char *value = ippGetString(a, i, nullptr))
            values << QString::fromUtf8(value);
    return values;
}

QString textOf(ipp_t *in, const char *name)
{
    const char *value = ippGetString(ippFindAttribute(in, name, IPP_TAG_ZERO), 0, nullptr);
    // The service's words are shown as they are, as plain text, and kept short.
    return value ? QString::fromUtf8(value).simplified().left(200) : QString();
}

// Sends `request` on a connection of its own, bounded by `budget`.
Answer ask(Budget &budget, ipp_t *request, const char *resource, ipp_t **answer)
{
    *answer = nullptr;
    Connection connection(budget);
    if (!connection) {
        ippDelete(request);
        return budget.over() ? Answer::Stuck : Answer::Gone;
    }
    *answer = cupsDoRequest(connection.get(), request, resource);
    if (!*answer)
        return budget.over() ? Answer::Stuck : Answer::Gone;
    return Answer::Given;
}

Answer askJob(Budget &budget, const QByteArray &printer, int job, JobFacts &facts)
{
    ipp_t *query = newRequest(IPP_OP_GET_JOB_ATTRIBUTES, printer.constData());
    ippAddInteger(query, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    static const char *const wanted[] = {"job-state",
                                         "job-state-reasons",
                                         "job-state-message",
                                         "job-printer-state-message",
                                         "time-at-processing",
                                         "job-impressions-completed",
                                         "job-media-sheets-completed"};
    ippAddStrings(query, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(std::size(wanted)), nullptr, wanted);
    ipp_t *raw = nullptr;
    const Answer answer = ask(budget, query, "/", &raw);
    const IppResponse response(raw);
    if (answer != Answer::Given)
        return answer;
    const ipp_status_t status = ippGetStatusCode(response.ipp);
    if (status == IPP_STATUS_ERROR_NOT_FOUND) {
        facts.found = false;
        return Answer::Given;
    }
    if (status > IPP_STATUS_OK_EVENTS_COMPLETE)
        return Answer::Stuck; // an answer that says nothing of the job
    ipp_attribute_t *state = ippFindAttribute(response.ipp, "job-state", IPP_TAG_ENUM);
    facts.state = state ? ippGetInteger(state, 0) : 0;
    facts.reasons = stringsOf(response.ipp, "job-state-reasons");
    facts.message = textOf(response.ipp, "job-printer-state-message");
    if (facts.message.isEmpty())
        facts.message = textOf(response.ipp, "job-state-message");
    // Out of band ("no-value") until the job has been processed: only an integer counts.
    for (const char *mark :
         {"time-at-processing", "job-impressions-completed", "job-media-sheets-completed"}) {
        ipp_attribute_t *a = ippFindAttribute(response.ipp, mark, IPP_TAG_INTEGER);
        facts.begun = facts.begun || (a && ippGetInteger(a, 0) > 0);
    }
    facts.begun = facts.begun || facts.state == IPP_JSTATE_PROCESSING;
    return Answer::Given;
}

Answer askPrinter(Budget &budget, const QByteArray &printer, PrinterFacts &facts)
{
    ipp_t *query = newRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, printer.constData());
    static const char *const wanted[] = {"printer-state", "printer-state-reasons",
                                         "printer-state-message"};
    ippAddStrings(query, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(std::size(wanted)), nullptr, wanted);
    ipp_t *raw = nullptr;
    const Answer answer = ask(budget, query, "/", &raw);
    const IppResponse response(raw);
    if (answer != Answer::Given || ippGetStatusCode(response.ipp) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return answer == Answer::Given ? Answer::Stuck : answer;
    ipp_attribute_t *state = ippFindAttribute(response.ipp, "printer-state", IPP_TAG_ENUM);
    facts.state = state ? ippGetInteger(state, 0) : 0;
    facts.reasons = stringsOf(response.ipp, "printer-state-reasons");
    facts.message = textOf(response.ipp, "printer-state-message");
    return Answer::Given;
}

// The service's own words, after an Italian clause.
QString withWords(const QString &clause, const QString &words)
{
    return words.isEmpty()
               ? clause
               : QStringLiteral("%1 (il servizio di stampa dice: \"%2\")").arg(clause, words);
}

const QString unreachable =
    QStringLiteral("la stampante non risponde (spenta, scollegata o non raggiungibile)");

// Why a job waits, in plain Italian, from the job's and the printer's state.
QString whyWaiting(const JobFacts &job, const PrinterFacts &printer)
{
    // Printer state reasons carry a severity suffix ("media-empty-error"): it is left out.
    const auto reported = [&](std::initializer_list<const char *> names) {
        for (QString reason : printer.reasons + job.reasons) {
            for (const char *suffix : {"-error", "-warning", "-report"})
                if (reason.endsWith(QLatin1String(suffix)))
                    reason.chop(int(std::strlen(suffix)));
            for (const char *name : names)
                if (reason == QLatin1String(name))
                    return true;
        }
        return false;
    };
    if (reported({"media-empty", "media-needed", "input-tray-missing"}))
        return QStringLiteral("la stampante è senza carta");
    if (reported({"media-jam"}))
        return QStringLiteral("la carta si è inceppata nella stampante");
    if (reported({"door-open", "cover-open", "interlock-open"}))
        return QStringLiteral("la stampante ha uno sportello aperto");
    if (reported({"toner-empty", "marker-supply-empty"}))
        return QStringLiteral("il toner o l'inchiostro della stampante è finito");
    // CUPS's own network and USB backends say in words, not reasons, that the device does not
    // answer while they retry it.
    const QString words = printer.message.isEmpty() ? job.message : printer.message;
    const bool saysUnreachable = [&] {
        for (const char *phrase : {"may not exist or is unavailable", "not responding",
                                   "Unable to connect", "Waiting for printer", "will retry",
                                   "Connection refused", "timed out", "not connected"})
            if (words.contains(QLatin1String(phrase), Qt::CaseInsensitive))
                return true;
        return false;
    }();
    if (saysUnreachable || reported({"connecting-to-device", "offline", "timed-out", "shutdown"}))
        return unreachable;
    if (job.state == IPP_JSTATE_HELD)
        return QStringLiteral("la stampante ha dato un errore e il servizio di stampa riproverà "
                              "più tardi");
    if (printer.state == IPP_PSTATE_STOPPED || reported({"paused", "printer-stopped"}))
        return QStringLiteral("la stampante è ferma");
    if (job.state == IPP_JSTATE_PENDING && printer.state == IPP_PSTATE_PROCESSING)
        return QStringLiteral("altri lavori la precedono nella coda della stampante");
    if (job.state == IPP_JSTATE_PROCESSING)
        return withWords(QStringLiteral("la stampante la sta ricevendo o stampando, ma non ha "
                                        "ancora confermato di averla stampata"),
                         words);
    return withWords(QStringLiteral("la stampante non l'ha ancora presa in carico"), words);
}

// A job that waits, with why, and whether its page may be out already: the service had
// started it (`begun`), and its backend is not still trying to reach the device.
PrintOutcome waitingFor(const JobFacts &job, const PrinterFacts &printer, const QString &queue,
                        int id, bool begun)
{
    QString why = whyWaiting(job, printer);
    begun = begun && why != unreachable;
    if (begun && job.state != IPP_JSTATE_PROCESSING)
        why += QStringLiteral("; il servizio di stampa l'aveva già passata alla stampante, e "
                              "la pagina potrebbe essere uscita");
    PrintOutcome outcome = PrintOutcome::waiting(why, queue, id);
    outcome.begun = begun;
    return outcome;
}

// Cancels a job that must not print, within the cancellation's bound: a service that is stuck
// finds the request waiting when it wakes, and the job is held until then in any case.
void cancelJob(const char *printer, int job)
{
    Budget budget{Clock::now() + limits::cancel};
    Connection connection(budget);
    if (connection)
        cupsCancelJob2(connection.get(), printer, job, 0);
}

// The queue the environment names (LPDEST, else PRINTER, as CUPS reads them), with the
// variable that names it.
struct Named
{
    QByteArray name;
    QByteArray instance;
    const char *variable = nullptr;
};

std::optional<Named> namedByEnvironment()
{
    for (const char *variable : {"LPDEST", "PRINTER"}) {
        const char *value = std::getenv(variable);
        // Set though empty, it names a queue without a name, as CUPS's own tools take it: no
        // printer is chosen in its place.
        if (!value)
            continue;
        // CUPS takes PRINTER=lp for "no choice", as the old lp spooler's default.
        if (std::strcmp(variable, "PRINTER") == 0 && std::strcmp(value, "lp") == 0)
            continue;
        Named named{value, {}, variable};
        if (const qsizetype slash = named.name.indexOf('/'); slash >= 0) {
            named.instance = named.name.mid(slash + 1);
            named.name.truncate(slash);
        }
        return named;
    }
    return std::nullopt;
}

// The hand-over, up to the point where the service holds the job for printing: the job is
// created held, its page sent, then released. Whatever fails before the release leaves a job
// that never prints, and it is cancelled. A release whose answer is lost is settled by the
// follow.
struct HandedOver
{
    std::optional<PrintOutcome> failed;
    QString printer;
    int job = 0;
    bool released = false; // the service confirmed the release
};

HandedOver refused(const QString &why)
{
    return {PrintOutcome::notPrinted(why), {}, 0, false};
}

// Releases the held job: the status of the service's answer, or nothing when none came.
std::optional<ipp_status_t> release(http_t *http, const QByteArray &printer, int job)
{
    ipp_t *request = newRequest(IPP_OP_RELEASE_JOB, printer.constData());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    const IppResponse answer(cupsDoRequest(http, request, "/jobs/"));
    if (!answer.ipp)
        return std::nullopt;
    return ippGetStatusCode(answer.ipp);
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
    const std::optional<Named> named = namedByEnvironment();
    const cups_dest_t *chosen = nullptr;
    if (!named)
        chosen = cupsGetDest(nullptr, nullptr, count, destinations);
    else if (!named->name.isEmpty())
        chosen = cupsGetDest(named->name.constData(),
                             named->instance.isEmpty() ? nullptr : named->instance.constData(),
                             count, destinations);
    if (!chosen) {
        cupsFreeDests(count, destinations);
        if (budget.over() || (count == 0 && listed > IPP_STATUS_OK_EVENTS_COMPLETE &&
                              listed != IPP_STATUS_ERROR_NOT_FOUND))
            return refused(notAnswering);
        if (named && named->name.isEmpty())
            return refused(QStringLiteral("la variabile d'ambiente %1 è vuota, e così non indica "
                                          "nessuna stampante del servizio di stampa")
                               .arg(QLatin1String(named->variable)));
        if (named) {
            const QString queue = QString::fromUtf8(
                named->instance.isEmpty() ? named->name : named->name + '/' + named->instance);
            return refused(QStringLiteral("la stampante \"%1\", indicata dalla variabile "
                                          "d'ambiente %2, non esiste sul servizio di stampa")
                               .arg(queue, QLatin1String(named->variable)));
        }
        return refused(QStringLiteral("non è configurata nessuna stampante predefinita"));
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
        return refused(QStringLiteral("la stampante \"%1\" è ferma").arg(result.printer));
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
        return refused(QStringLiteral("non è stato possibile preparare la pagina da stampare"));
    if (budget.over())
        return refused(notAnswering);

    // The page is laid out for the sheet already, turned where that helps: the filters are
    // asked neither to scale it nor to turn it again.
    optionCount = cupsAddOption("print-scaling", "none", optionCount, &options);
    optionCount = cupsAddOption("nopdfAutoRotate", "true", optionCount, &options);
    optionCount = cupsAddOption("job-hold-until", "indefinite", optionCount, &options);
    result.job = cupsCreateJob(connection.get(), name.constData(), "Norvik", optionCount, options);
    if (result.job == 0) {
        result.failed = PrintOutcome::notPrinted(
            budget.over() ? notAnswering : refusal(cupsLastError(), result.printer));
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
        return failAndCancel(PrintOutcome::notPrinted(
            budget.over() ? notAnswering : refusal(cupsLastError(), result.printer)));
    }
    if (cupsFinishDocument(connection.get(), name.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE ||
        budget.over())
        return failAndCancel(PrintOutcome::notPrinted(
            budget.over() ? notAnswering : refusal(cupsLastError(), result.printer)));

    // Once the release is sent the page may print: from here on a lost answer means the outcome
    // is not known, and the follow finds it out.
    const std::optional<ipp_status_t> released = release(connection.get(), name, result.job);
    if (released && *released > IPP_STATUS_OK_EVENTS_COMPLETE)
        return failAndCancel(PrintOutcome::notPrinted(refusal(*released, result.printer)));
    result.released = released.has_value();
    return result;
}

// Follows a job the service holds until it has ended, or until `request.followBy`.
PrintOutcome follow(const printing::Request &request, HandedOver &job)
{
    const QString interrupted =
        QStringLiteral("il servizio di stampa si è interrotto dopo aver ricevuto la pagina");
    const QString silent =
        QStringLiteral("il servizio di stampa ha ricevuto la pagina ma non risponde più");
    const QByteArray name = job.printer.toUtf8();
    bool gone = false; // the service refuses or drops connections, since goneSince
    Clock::time_point goneSince;
    std::optional<JobFacts> last; // the job's state at the last answer, while unanswered since
    bool begun = false;           // some answer showed the printer had started the job
    for (;;) {
        if (request.abandoned->load() || request.unwatched->load())
            return PrintOutcome::notKnown(notAnswering); // nobody hears it
        Budget budget{std::min(Clock::now() + limits::question, request.followBy),
                      request.abandoned.get()};
        JobFacts facts;
        const Answer answer = askJob(budget, name, job.job, facts);
        if (answer == Answer::Given) {
            gone = false;
            begun = begun || facts.begun;
            facts.begun = begun;
            last = facts;
            if (!facts.found)
                return PrintOutcome::notKnown(
                    QStringLiteral("il servizio di stampa non trova più il lavoro"));
            switch (facts.state) {
            case IPP_JSTATE_COMPLETED:
                return PrintOutcome::printed();
            // Ended without completing: certainly unprinted only if the printer never had it
            // (never started, or its backend said it could not reach the device).
            case IPP_JSTATE_CANCELED:
                if (begun && whyWaiting(facts, {}) != unreachable)
                    return PrintOutcome::notKnown(withWords(
                        QStringLiteral("il lavoro è stato annullato dopo che il servizio di "
                                       "stampa l'aveva passato alla stampante"),
                        facts.message));
                return PrintOutcome::notPrinted(
                    withWords(QStringLiteral("il lavoro è stato annullato"), facts.message));
            case IPP_JSTATE_ABORTED:
                if (begun && whyWaiting(facts, {}) != unreachable)
                    return PrintOutcome::notKnown(
                        withWords(QStringLiteral("la stampante \"%1\" ha interrotto il lavoro "
                                                 "dopo averne iniziato la stampa")
                                      .arg(job.printer),
                                  facts.message));
                return PrintOutcome::notPrinted(withWords(
                    QStringLiteral("la stampante \"%1\" ha interrotto il lavoro").arg(job.printer),
                    facts.message));
            case IPP_JSTATE_HELD:
                if (!job.released) {
                    // Still held as it was created: the release never arrived, or its answer
                    // was lost on the way back. Released again, it prints.
                    Budget again{std::min(Clock::now() + limits::question, request.followBy),
                                 request.abandoned.get()};
                    if (Connection connection(again); connection) {
                        const auto status = release(connection.get(), name, job.job);
                        job.released =
                            status.has_value() && *status <= IPP_STATUS_OK_EVENTS_COMPLETE;
                    }
                    break;
                }
                // Held by the service (an error to retry later): it will not print now.
                {
                    PrinterFacts printer;
                    askPrinter(budget, name, printer);
                    return waitingFor(facts, printer, job.printer, job.job, begun);
                }
            default:
                break; // pending or processing: on its way
            }
        } else {
            last.reset();
            if (answer == Answer::Stuck)
                gone = false;
            else if (!gone) {
                gone = true;
                goneSince = Clock::now();
            }
        }
        // A service that stays away for seconds has gone, with what it held.
        if (gone && Clock::now() - goneSince >= limits::gone)
            return PrintOutcome::notKnown(interrupted);
        if (Clock::now() >= request.followBy) {
            if (gone)
                return PrintOutcome::notKnown(interrupted);
            if (!last)
                return PrintOutcome::notKnown(silent);
            PrinterFacts printer;
            Budget budget{Clock::now() + limits::question, request.abandoned.get()};
            askPrinter(budget, name, printer);
            return waitingFor(*last, printer, job.printer, job.job, begun);
        }
        for (auto slept = 0ms;
             slept < limits::poll && !request.abandoned->load() && !request.unwatched->load();
             slept += limits::wake)
            std::this_thread::sleep_for(limits::wake);
    }
}

} // namespace

PrintOutcome norvik_print_on_default_printer(const printing::Request &request)
{
    if (onApplicationThread())
        return PrintOutcome::notPrinted(refusedOnApplicationThread);
    HandedOver job = handOver(request);
    if (job.failed)
        return *job.failed;
    return follow(request, job);
}

PrintOutcome norvik_cancel_print(const printing::Request &request, const PrintOutcome &waiting)
{
    if (onApplicationThread())
        return PrintOutcome::notKnown(refusedOnApplicationThread);
    Budget budget{request.handOverBy, request.abandoned.get()};
    const QByteArray name = waiting.printer.toUtf8();
    ipp_t *cancel = newRequest(IPP_OP_CANCEL_JOB, name.constData());
    ippAddInteger(cancel, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", waiting.job);
    ipp_t *raw = nullptr;
    const Answer answer = ask(budget, cancel, "/jobs/", &raw);
    const IppResponse confirmed(raw);
    const bool cancelled =
        answer == Answer::Given && ippGetStatusCode(confirmed.ipp) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    // A job the printer had started (as the follow found it) may have put its page out before
    // the cancellation.
    const auto ended = [&waiting] {
        if (!waiting.begun)
            return PrintOutcome::notPrinted(QStringLiteral("il lavoro è stato annullato"));
        PrintOutcome outcome = PrintOutcome::notKnown(
            QStringLiteral("il servizio di stampa aveva già passato la pagina alla stampante"));
        outcome.begun = true;
        return outcome;
    };
    if (cancelled)
        return ended();
    // Refused, or no answer: the job's own state says what became of it.
    JobFacts facts;
    if (askJob(budget, name, waiting.job, facts) == Answer::Given) {
        if (!facts.found)
            return PrintOutcome::notKnown(
                QStringLiteral("il servizio di stampa non trova più il lavoro"));
        if (facts.state == IPP_JSTATE_COMPLETED)
            return PrintOutcome::printed();
        if (facts.state == IPP_JSTATE_CANCELED || facts.state == IPP_JSTATE_ABORTED)
            return ended();
        return PrintOutcome::notKnown(
            withWords(QStringLiteral("il servizio di stampa non ha annullato il lavoro"),
                      QString::fromUtf8(cupsLastErrorString())));
    }
    return PrintOutcome::notKnown(notAnswering);
}
