// Opening each calculator from the launcher, in-process, against opening an empty top-level
// window of the same size: from the request until the window is shown and painted. Also the
// peak resident memory with the launcher alone and with every calculator open.
//
// Usage: open_bench RUNS   (on a real display: QT_QPA_PLATFORM=xcb under Xvfb)
// Prints table rows: the first opening, then the medians of RUNS openings, the median of their
// ratios (each opening against the empty window opened after it) and the ratios' interquartile
// range.
#include "quantiles.h"

#include "app/catalogue.h"
#include "app/shell.h"
#include "common/look.h"
#include "common/messages.h"
#include "common/printing.h"
#include "common/services.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

double peakResidentMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    return 0;
}

// Waits until `window` has been painted on screen, then lets the flush go out.
class PaintWatch final : public QObject
{
public:
    explicit PaintWatch(QWidget *window) : window_(window) { window->installEventFilter(this); }
    void wait()
    {
        while (!painted_)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::processEvents();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::Paint)
            painted_ = true;
        return false;
    }

private:
    QWidget *window_;
    bool painted_ = false;
};

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

double openCalculator(Shell &shell, Calculator calculator, QSize &size)
{
    QElapsedTimer timer;
    timer.start();
    shell.open(calculator);
    CalculatorWindow *window = shell.window(calculator);
    PaintWatch(window).wait();
    const double ms = timer.nsecsElapsed() / 1e6;
    size = window->size();
    window->close();
    settle();
    return ms;
}

double openEmpty(QSize size)
{
    QElapsedTimer timer;
    timer.start();
    auto *window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("Finestra vuota"));
    window->resize(size);
    window->show();
    PaintWatch(window).wait();
    const double ms = timer.nsecsElapsed() / 1e6;
    window->close();
    settle();
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    QApplication::setWindowIcon(look::applicationIcon());

    BoxMessageService messages;
    DefaultPrinterService printer;
    SystemClock clock;
    const Services services{messages, printer, clock, numbers::conventionsFor(QLocale::system())};
    Shell shell(services, [] {});
    shell.showLauncher();
    PaintWatch(shell.launcher()).wait();
    const double launcherPeak = peakResidentMiB();

    for (const CatalogueEntry &entry : catalogue) {
        QSize size;
        const double first = openCalculator(shell, entry.calculator, size);
        const double firstEmpty = openEmpty(size);
        std::vector<double> own, empty, ratios;
        for (int i = 0; i < runs; ++i) {
            own.push_back(openCalculator(shell, entry.calculator, size));
            empty.push_back(openEmpty(size));
            ratios.push_back(own.back() / empty.back());
        }
        std::printf("| opening \"%s\" (ms; the first opening %.1f / %.1f) | %.1f | %.1f | %.2f | "
                    "%.2f-%.2f |\n",
                    entry.text.toUtf8().constData(), first, firstEmpty, median(own), median(empty),
                    median(ratios), quantile(ratios, 0.25), quantile(ratios, 0.75));
    }

    for (const CatalogueEntry &entry : catalogue) {
        shell.open(entry.calculator);
        PaintWatch(shell.window(entry.calculator)).wait();
    }
    std::printf("| peak resident memory, in-process: launcher alone / all open (MiB) | "
                "%.1f | %.1f | | |\n",
                launcherPeak, peakResidentMiB());
    return 0;
}
