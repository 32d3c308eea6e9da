#include "common/listpopup.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>

namespace {

class PopupCloseWatcher final : public QObject
{
public:
    explicit PopupCloseWatcher(QAbstractItemView *view) : QObject(view), view_(view)
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The view is hidden with the drop-down that holds it. The list reads the chosen entry
        // from the view's current index after it has closed the drop-down, so the index is
        // cleared only once that event is over, and only if the drop-down is still closed.
        if (watched == view_ && event->type() == QEvent::Hide)
            QMetaObject::invokeMethod(this, &PopupCloseWatcher::forget, Qt::QueuedConnection);
        return false;
    }

private:
    void forget()
    {
        if (!view_->isVisible() && view_->selectionModel())
            view_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }

    QAbstractItemView *view_;
};

} // namespace

void forgetPopupEntryOnClose(QComboBox *list)
{
    new PopupCloseWatcher(list->view());
}
