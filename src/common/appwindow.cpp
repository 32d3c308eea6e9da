#include "common/appwindow.h"

#include "common/accessibility.h"
#include "common/look.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>

#include <utility>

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
    if (event->type() == QEvent::Close && event->isAccepted()) {
        boxes_.removeAll(nullptr);
        if (!boxes_.isEmpty() && testAttribute(Qt::WA_DeleteOnClose)) {
            // Destroyed now, the window would take its boxes with it under the handlers that
            // wait on them: the boxes are closed, and the window goes when the last returns.
            setAttribute(Qt::WA_DeleteOnClose, false);
            destroyWhenBoxesClosed_ = true;
            // A box whose loop has not started yet (closed as it is shown) is closed again
            // once it runs.
            for (const QPointer<QDialog> &box : std::as_const(boxes_)) {
                if (!box)
                    continue;
                box->reject();
                QTimer::singleShot(0, box, &QDialog::reject);
            }
        }
    }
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

AppWindow::BoxOpen::BoxOpen(QWidget *over, QDialog *box)
    : window_(over ? qobject_cast<AppWindow *>(over->window()) : nullptr), box_(box)
{
    if (window_)
        window_->boxes_.append(box_);
}

AppWindow::BoxOpen::~BoxOpen()
{
    if (!window_)
        return;
    window_->boxes_.removeOne(box_);
    window_->boxes_.removeAll(nullptr);
    // The handler that opened the box gets the window back alive; it goes once that handler
    // has returned to the event loop the close came from.
    if (window_->boxes_.isEmpty() && std::exchange(window_->destroyWhenBoxesClosed_, false))
        window_->deleteLater();
}
