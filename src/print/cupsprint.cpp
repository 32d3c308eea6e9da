// The printing module: everything that needs CUPS and Qt's print support, loaded by the
// program at its first print so that starting Norvik loads neither.

#include "print/cupsprint.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <cups/cups.h>

namespace {

// Why CUPS refused a job, as the end of the sentence "La stampa non è stata eseguita: ".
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
        return QStringLiteral("il servizio di stampa non risponde.");
    default:
        return QStringLiteral("la stampante \"%1\" ha rifiutato il lavoro (%2).")
            .arg(printer, QString::fromUtf8(cupsLastErrorString()));
    }
}

// With no default printer: whether the print service itself is out of reach, or simply has no
// default printer.
QString noDefaultPrinter()
{
    cups_dest_t *destinations = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinations);
    const ipp_status_t status = cupsLastError();
    cupsFreeDests(count, destinations);
    if (count == 0 &&
        (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL))
        return QStringLiteral("il servizio di stampa non risponde.");
    return QStringLiteral("non è configurata nessuna stampante predefinita.");
}

} // namespace

PrintOutcome norvik_print_on_default_printer(const QPixmap &image)
{
    // Looked up at each print, so a printer set up while the program runs is found.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return {false, noDefaultPrinter()};
    const QString name = info.printerName();
    if (info.state() == QPrinter::Error || info.state() == QPrinter::Aborted)
        return {false, QStringLiteral("la stampante \"%1\" è ferma.").arg(name)};

    // The page is laid out as the printer's own, written to a PDF file and handed to CUPS
    // here, rather than by QPrinter, which does not tell whether CUPS took the job.
    QTemporaryFile page;
    const QString cannotPrepare =
        QStringLiteral("non è stato possibile preparare la pagina da stampare.");
    if (!page.open())
        return {false, cannotPrepare};
    {
        QPdfWriter pdf(&page);
        pdf.setPageLayout(QPrinter(info).pageLayout());
        pdf.setTitle(QStringLiteral("Norvik"));
        pdf.setCreator(QStringLiteral("Norvik"));
        QPainter painter;
        if (!painter.begin(&pdf))
            return {false, cannotPrepare};
        // The image keeps its size on screen: its logical pixels are 1/96 inch.
        const double scale = pdf.resolution() / 96.0;
        painter.drawPixmap(QRectF(QPointF(0, 0), image.deviceIndependentSize() * scale), image,
                           QRectF(image.rect()));
        if (!painter.end())
            return {false, cannotPrepare};
    }
    if (!page.flush())
        return {false, cannotPrepare};

    // A printer instance ("name/instance") prints on its printer.
    const QByteArray destination = name.section(u'/', 0, 0).toLocal8Bit();
    const int job =
        cupsPrintFile2(CUPS_HTTP_DEFAULT, destination.constData(),
                       QFile::encodeName(page.fileName()).constData(), "Norvik", 0, nullptr);
    if (job == 0)
        return {false, refusal(cupsLastError(), name)};
    return {true, {}};
}
