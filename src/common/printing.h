#pragma once

#include <QString>

class QPixmap;

struct PrintOutcome
{
    bool printed = false;
    QString reason; // why nothing was printed, as the end of an Italian sentence
};

// Prints an image on one page of the default printer, at once and without a dialog.
class PrintService
{
public:
    virtual ~PrintService() = default;
    virtual PrintOutcome print(const QPixmap &image) = 0;
};

class DefaultPrinterService final : public PrintService
{
public:
    PrintOutcome print(const QPixmap &image) override;
};
