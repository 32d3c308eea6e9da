#include "common/appwindow.h"

#include "common/accessibility.h"
#include "common/look.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace {

// From the first paint to the icon: the window's focus paint comes a few milliseconds after the
// first one, and a window manager puts the icon in the frame a moment later, unnoticed.
constexpr int iconDelay = 300; // ms

} // namespace

AppWindow::AppWindow(const QString &name, const QString &title) : QWidget(nullptr)
{
    installAccessibility();
    setObjectName(name);
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
}

bool AppWindow::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // The icon is the application's, for every window and message box alike. Decoding its
    // pictures would delay the first window's picture, and the icon only shows in the window
    // manager's frame and task list: it is set a moment after the first paint, once the paint
    // that follows the focus is on the screen too and the window's pixels are complete.
    if (event->type() == QEvent::Paint && QApplication::windowIcon().isNull()) {
        static bool scheduled = false;
        if (!scheduled) {
            scheduled = true;
            QTimer::singleShot(iconDelay, qApp,
                               [] { QApplication::setWindowIcon(look::applicationIcon()); });
        }
    }
    return handled;
}
