#include "common/appwindow.h"

#include "common/accessibility.h"
#include "common/look.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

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
    // pictures would delay the first window's first paint, and the icon only shows in the
    // window manager's frame and task list: it is set once that paint is on the screen.
    if (event->type() == QEvent::Paint && QApplication::windowIcon().isNull()) {
        static bool scheduled = false;
        if (!scheduled) {
            scheduled = true;
            QTimer::singleShot(0, qApp, [] { QApplication::setWindowIcon(look::applicationIcon()); });
        }
    }
    return handled;
}
