#include "app/shell.h"

#include "app/areasetting.h"
#include "app/catalogue-windows.h"
#include "app/frmgenerale.h"
#include "common/calculatorwindow.h"
#include "common/messages.h"
#include "common/printing.h"
#include "common/services.h"

#include <QGuiApplication>
#include <QScreen>

CalculatorWindow *createCalculatorWindow(Calculator calculator, const Services &services)
{
    // One case for each row of the catalogue, which names the window's class: a row whose class
    // is not declared does not build, and neither would a switch missing a case (-Werror=switch).
    switch (calculator) {
#define NORVIK_WINDOW_CASE(id, Window)                                                             \
    case Calculator::id:                                                                           \
        return new Window(services);
        NORVIK_CALCULATOR_WINDOWS(NORVIK_WINDOW_CASE)
#undef NORVIK_WINDOW_CASE
    }
    return nullptr;
}

namespace {

// Places a window that is not yet shown so that its client area is centred on `centre`. The
// client rectangle is given, not the frame's position: the window manager puts its frame
// around it, whatever the frame's size.
void centreOn(QWidget *window, QPoint centre)
{
    QRect client(QPoint(), window->size());
    client.moveCenter(centre);
    window->setGeometry(client);
}

QRect screenArea(const QWidget *near)
{
    QScreen *screen = near ? near->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void bringForward(QWidget *window)
{
    // A window shown for the first time is made on top of the others: raising it as well would
    // only cost four round trips to the X server before its first paint. A window that already
    // has its native window (shown before, perhaps minimised or under others) is raised.
    const bool made = window->windowHandle() != nullptr;
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    if (made)
        window->raise();
    window->activateWindow();
}

} // namespace

Shell::Shell(const Services &services, std::function<void()> endProcess)
    : services_(services), endProcess_(std::move(endProcess))
{
}

Shell::~Shell()
{
    for (const auto &window : windows_)
        delete window.data();
    delete launcher_.data();
}

void Shell::showLauncher()
{
    if (!launcher_) {
        launcher_ = new FrmGenerale(services_);
        connect(launcher_, &FrmGenerale::calculatorChosen, this, &Shell::open);
        connect(launcher_, &FrmGenerale::exitRequested, this, &Shell::exit);
        connect(launcher_, &FrmGenerale::careAreaChosen, this, &Shell::chooseCareArea);
        centreOn(launcher_, screenArea(nullptr).center());
    }
    bringForward(launcher_);
}

CalculatorWindow *Shell::window(Calculator calculator) const
{
    return windows_[std::size_t(calculator)];
}

void Shell::open(Calculator calculator)
{
    QPointer<CalculatorWindow> &slot = windows_[std::size_t(calculator)];
    if (!slot) {
        slot = createCalculatorWindow(calculator, services_);
        if (!slot)
            return;
        connect(slot, &CalculatorWindow::launcherRequested, this, &Shell::showLauncher);
        if (slot->family() == Family::Panel && launcher_)
            centreOn(slot, launcher_->geometry().center());
        else
            centreOn(slot, screenArea(launcher_).center());
    }
    bringForward(slot);
}

void Shell::chooseCareArea(careareas::Area area)
{
    if (!services_.careArea)
        return;
    areasetting::remember(area);
    if (services_.careArea->area() == area)
        return;
    services_.careArea->set(area);
    for (const auto &window : windows_)
        if (window)
            window->applyCareArea();
}

void Shell::exit()
{
    // Ending now, the nurse would never hear how her page went.
    if (services_.printer.busy() &&
        !services_.messages.ask(
            launcher_, QStringLiteral("Una stampa non è ancora terminata: uscire comunque?"),
            MessageIcon::Exclamation))
        return;
    end();
}

void Shell::end()
{
    for (const auto &window : windows_)
        if (window)
            window->close();
    if (launcher_)
        launcher_->close();
    endProcess_();
}
