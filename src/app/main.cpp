#include "app/shell.h"
#include "common/look.h"
#include "common/messages.h"
#include "common/printing.h"
#include "common/services.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void exitWithoutDisplay()
{
    std::fputs("Norvik: nessun display grafico disponibile; avviare Norvik da una sessione "
               "grafica.\n",
               stderr);
    std::_Exit(EXIT_FAILURE);
}

// Until the display is open, a failure to reach it ends the program with one line instead of
// Qt's abort.
void startupMessages(QtMsgType type, const QMessageLogContext &, const QString &)
{
    if (type == QtFatalMsg)
        exitWithoutDisplay();
}

bool displayNamed()
{
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char *argv[])
{
    if (!displayNamed())
        exitWithoutDisplay();
    const QtMessageHandler previous = qInstallMessageHandler(startupMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    QApplication::setApplicationName(QStringLiteral("Norvik"));
    QApplication::setApplicationVersion(QStringLiteral("1.5 beta"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.norvik"));
    QApplication::setWindowIcon(look::applicationIcon());

    BoxMessageService messages;
    DefaultPrinterService printer;
    SystemClock clock;
    const Services services{messages, printer, clock, numbers::conventionsFor(QLocale::system())};

    Shell shell(services, [] { QApplication::quit(); });
    shell.showLauncher();
    return app.exec();
}
