#include "common/appwindow.h"

#include "common/look.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// Qt describes a plain top-level widget as a client area; screen readers then announce the
// window as a filler rather than as a window with its title.
QAccessibleInterface *accessibleWindow(const QString &className, QObject *object)
{
    if (className == QLatin1String("AppWindow") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

AppWindow::AppWindow(const QString &name, const QString &title) : QWidget(nullptr)
{
    static const bool installed = (QAccessible::installFactory(accessibleWindow), true);
    Q_UNUSED(installed);
    setObjectName(name);
    setWindowTitle(title);
    setWindowIcon(look::applicationIcon());
    setAttribute(Qt::WA_DeleteOnClose);
}
