#include "common/printing.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>

PrintOutcome DefaultPrinterService::print(const QPixmap &image)
{
    // Looked up at each print, so a printer set up while the program runs is found.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return {false, QStringLiteral("non è configurata nessuna stampante predefinita.")};

    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Norvik"));
    QPainter painter;
    if (!painter.begin(&printer))
        return {false,
                QStringLiteral("la stampante \"%1\" non è disponibile.").arg(info.printerName())};

    // The image keeps its size on screen: its logical pixels are 1/96 inch.
    const double scale = printer.resolution() / 96.0;
    const QSizeF logical = image.deviceIndependentSize();
    painter.drawPixmap(QRectF(QPointF(0, 0), logical * scale), image, QRectF(image.rect()));
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return {
            false,
            QStringLiteral("la stampante \"%1\" ha segnalato un errore.").arg(info.printerName())};
    return {true, {}};
}
