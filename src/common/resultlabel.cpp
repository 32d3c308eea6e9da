#include "common/resultlabel.h"

#include "common/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>

namespace {

// The label's caption as read-only text contents; its name stays its accessible name.
class ResultLabelAccessible final : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ResultLabelAccessible(ResultLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return caption();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

    // Read-only text: no selection, the cursor at the start.
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}

    QString text(int startOffset, int endOffset) const override
    {
        const QString all = caption();
        if (startOffset < 0 || endOffset < startOffset || startOffset > all.size())
            return {};
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(caption().size()); }

    QRect characterRect(int offset) const override
    {
        const QString all = caption();
        if (offset < 0 || offset >= all.size())
            return {};
        const QWidget *w = widget();
        const QFontMetrics metrics(w->font());
        const int width = metrics.horizontalAdvance(all);
        const int left = (w->width() - width) / 2 + metrics.horizontalAdvance(all.left(offset));
        const int top = (w->height() - metrics.height()) / 2;
        const QRect local(left, top, metrics.horizontalAdvance(all.at(offset)), metrics.height());
        return QRect(w->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        for (int i = 0; i < characterCount(); ++i)
            if (characterRect(i).contains(point))
                return i;
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QString caption() const { return static_cast<const QLabel *>(widget())->text(); }
};

QAccessibleInterface *resultLabelFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("ResultLabel") && object->isWidgetType())
        return new ResultLabelAccessible(static_cast<ResultLabel *>(object));
    return nullptr;
}

} // namespace

ResultLabel::ResultLabel(QWidget *parent) : QLabel(parent)
{
    static const bool installed = (QAccessible::installFactory(resultLabelFactory), true);
    Q_UNUSED(installed);
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
}

void ResultLabel::setResult(const QString &text)
{
    const QString old = this->text();
    if (old == text)
        return;
    setText(text);
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, old, text);
        QAccessible::updateAccessibility(&event);
    }
    announceResult(this);
}
