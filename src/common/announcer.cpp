#include "common/announcer.h"

#include "common/record.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <utility>

namespace {

constexpr char partOfProperty[] = "norvikAnnouncedWith";
constexpr char partKindProperty[] = "norvikAnnouncedAs";
constexpr char whyEmptyProperty[] = "norvikWhyEmpty";

QString resultText(const QWidget *result)
{
    if (const auto *field = qobject_cast<const QLineEdit *>(result))
        return field->text().trimmed();
    if (const auto *label = qobject_cast<const QLabel *>(result))
        return label->text().trimmed();
    return {};
}

QWidget *resultOf(QWidget *written)
{
    if (auto *result = qobject_cast<QWidget *>(written->property(partOfProperty).value<QObject *>()))
        return result;
    return written;
}

// A result as it is heard: its name, its value, its unit, then its parts.
QString spoken(const QWidget *result)
{
    QString name = record::labelOf(result->accessibleName());
    QString unit = result->accessibleDescription();
    // A unit in the caption ("Bolo (ml) =") is said after the number, as it is written.
    if (unit.isEmpty() && name.endsWith(u')')) {
        if (const qsizetype open = name.lastIndexOf(u'('); open > 0) {
            unit = name.mid(open + 1, name.size() - open - 2).trimmed();
            name = name.left(open).trimmed();
        }
    }
    QStringList details;
    for (const QWidget *part : result->window()->findChildren<QWidget *>()) {
        if (part->property(partOfProperty).value<QObject *>() != result)
            continue;
        const QString text = resultText(part);
        if (text.isEmpty())
            continue;
        if (part->property(partKindProperty).toInt() == int(ResultAnnouncer::Part::Unit))
            unit = text;
        else
            details << text;
    }
    const QString value = resultText(result);
    QString heard;
    if (!value.isEmpty()) {
        heard = name + u' ' + value;
        if (!unit.isEmpty())
            heard += u' ' + unit;
    } else if (!details.isEmpty()) {
        heard = name + QStringLiteral(" non calcolato");
        if (const QString why = result->property(whyEmptyProperty).toString(); !why.isEmpty())
            heard += QStringLiteral(": ") + why;
    } else {
        return {};
    }
    if (!details.isEmpty())
        heard += QStringLiteral(", ") + details.join(u' ');
    return heard;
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
    if (quiet_ > 0)
        return;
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
    QList<QWidget *> results;
    for (const QPointer<QWidget> &written : std::as_const(pending_))
        if (written && !results.contains(resultOf(written)))
            results << resultOf(written);
    pending_.clear();
    // A window that is not the active one is not being read: what it shows is heard as the
    // screen reader comes to it.
    if (!window()->isVisible() || !window()->isActiveWindow())
        return;
    // In the order they are read on the screen, row by row from the top, each row from the
    // left, whatever order the program wrote them in.
    const auto place = [this](const QWidget *w) {
        const QPoint p = w->mapTo(window(), QPoint(0, 0));
        return std::pair{p.y(), p.x()};
    };
    std::stable_sort(results.begin(), results.end(),
                     [&](const QWidget *a, const QWidget *b) { return place(a) < place(b); });
    QStringList parts;
    for (const QWidget *result : std::as_const(results)) {
        if (result->hasFocus() || !result->isVisibleTo(window()))
            continue;
        if (const QString heard = spoken(result); !heard.isEmpty())
            parts << heard;
    }
    if (parts.isEmpty())
        return;
    announcement_ = parts.join(QStringLiteral(". "));
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    Q_EMIT announced(announcement_);
}

void ResultAnnouncer::attach(QWidget *part, QWidget *result, Part kind)
{
    part->setProperty(partOfProperty, QVariant::fromValue<QObject *>(result));
    part->setProperty(partKindProperty, int(kind));
}

void ResultAnnouncer::setWhyEmpty(QWidget *result, const QString &why)
{
    result->setProperty(whyEmptyProperty, why);
}

ResultAnnouncer::Quiet::Quiet(QWidget *window) : announcer_(ResultAnnouncer::of(window))
{
    ++announcer_->quiet_;
}

ResultAnnouncer::Quiet::~Quiet()
{
    if (announcer_)
        --announcer_->quiet_;
}

void announceResult(QWidget *result)
{
    // A text the user types into a result field is echoed by the screen reader already.
    if (result && !result->hasFocus())
        ResultAnnouncer::of(result->window())->add(result);
}
