#include "common/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>

namespace {

QString resultText(const QWidget *result)
{
    if (const auto *field = qobject_cast<const QLineEdit *>(result))
        return field->text();
    if (const auto *label = qobject_cast<const QLabel *>(result))
        return label->text();
    return {};
}

// Screen readers speak a notification when it is shown, wherever the focus is.
class AnnouncementAccessible final : public QAccessibleWidget
{
public:
    explicit AnnouncementAccessible(ResultAnnouncer *announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const ResultAnnouncer *>(object())->announcement();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *describe(const QString &className, QObject *object)
{
    if (className == QLatin1String("ResultAnnouncer") && object && object->isWidgetType())
        return new AnnouncementAccessible(static_cast<ResultAnnouncer *>(object));
    return nullptr;
}

} // namespace

ResultAnnouncer *ResultAnnouncer::of(QWidget *window)
{
    if (auto *announcer = window->findChild<ResultAnnouncer *>(QString(), Qt::FindDirectChildrenOnly))
        return announcer;
    return new ResultAnnouncer(window);
}

ResultAnnouncer::ResultAnnouncer(QWidget *window) : QWidget(window)
{
    static const bool installed = (QAccessible::installFactory(describe), true);
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("resultAnnouncer"));
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void ResultAnnouncer::add(QWidget *result)
{
    Q_EMIT written(result);
    if (!pending_.contains(result))
        pending_.append(result);
    if (!scheduled_) {
        scheduled_ = true;
        QMetaObject::invokeMethod(this, &ResultAnnouncer::announce, Qt::QueuedConnection);
    }
}

void ResultAnnouncer::announce()
{
    scheduled_ = false;
    QStringList parts;
    for (const QPointer<QWidget> &result : std::as_const(pending_)) {
        if (!result || result->hasFocus())
            continue;
        const QString text = resultText(result).trimmed();
        if (text.isEmpty())
            continue;
        const QString name = result->accessibleName();
        parts << (name.isEmpty() ? text : name + u' ' + text);
    }
    pending_.clear();
    if (parts.isEmpty() || !window()->isVisible())
        return;
    announcement_ = parts.join(QStringLiteral(". "));
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    Q_EMIT announced(announcement_);
}

void announceResult(QWidget *result)
{
    // A text the user types into a result field is echoed by the screen reader already.
    if (result && !result->hasFocus())
        ResultAnnouncer::of(result->window())->add(result);
}
