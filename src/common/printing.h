#pragma once

#include <QString>

#include <memory>

class QLibrary;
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

// The real printer. The work is done by the printing module, loaded at the first print: CUPS
// and Qt's print support cost the start of the program nothing.
class DefaultPrinterService final : public PrintService
{
public:
    // The module installed with the program.
    static QString installedModule();

    explicit DefaultPrinterService(QString module = installedModule());
    ~DefaultPrinterService() override;
    PrintOutcome print(const QPixmap &image) override;

private:
    QString module_;
    std::unique_ptr<QLibrary> library_;
    PrintOutcome (*entry_)(const QPixmap &) = nullptr;
};
