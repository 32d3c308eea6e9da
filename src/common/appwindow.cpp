#include "common/appwindow.h"

#include "common/accessibility.h"
#include "common/look.h"

AppWindow::AppWindow(const QString &name, const QString &title) : QWidget(nullptr)
{
    installAccessibility();
    setObjectName(name);
    setWindowTitle(title);
    setWindowIcon(look::applicationIcon());
    setAttribute(Qt::WA_DeleteOnClose);
}
