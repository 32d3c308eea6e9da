#include "common/printing.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

QString DefaultPrinterService::installedModule()
{
    // Beside the program, at the same relative place in the build tree and once installed; an
    // absolute path, so that no library search path can put another module in its place.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + u'/' +
                           QStringLiteral(NORVIK_PRINT_MODULE));
}

DefaultPrinterService::DefaultPrinterService(QString module) : module_(std::move(module)) {}

DefaultPrinterService::~DefaultPrinterService() = default;

PrintOutcome DefaultPrinterService::print(const QPixmap &image)
{
    if (!entry_) {
        if (!library_) {
            library_ = std::make_unique<QLibrary>(module_);
            // The module stays loaded for the rest of the run.
            library_->setLoadHints(QLibrary::PreventUnloadHint);
        }
        entry_ = reinterpret_cast<decltype(entry_)>(
            library_->resolve("norvik_print_on_default_printer"));
        if (!entry_)
            return {false, QStringLiteral("il modulo di stampa di Norvik non si carica (%1).")
                               .arg(library_->errorString())};
    }
    return entry_(image);
}
