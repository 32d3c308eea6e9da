#include "common/completingcombo.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>

// The field of a CompletingComboBox: completion follows a keystroke once the field has taken it
// in, so that the typed text and then the completed one each arrive as a change of their own.
class CompletingLineEdit final : public QLineEdit
{
public:
    explicit CompletingLineEdit(CompletingComboBox *list) : QLineEdit(list), list_(list) {}

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const QString before = text();
        QLineEdit::keyPressEvent(event);
        if (typesText(*event) && text() != before)
            list_->complete();
    }

private:
    // A key that puts characters into the field; Backspace, Delete, Enter and shortcuts do not.
    static bool typesText(const QKeyEvent &event)
    {
        const QString typed = event.text();
        if (typed.isEmpty() || (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
            return false;
        for (const QChar c : typed)
            if (!c.isPrint())
                return false;
        return true;
    }

    CompletingComboBox *list_;
};

namespace {

// What a screen reader sees of the list. Qt on Linux names an editable combo box by its text
// and leaves what it is for to the label relation; this list is named by its accessible name
// (its label's text), and its text is its value. Otherwise as Qt's own: the drop-down and the
// field as children, the field holding the focus, Press and ShowMenu opening or closing the
// drop-down.
class AccessibleCompletingList final : public QAccessibleWidget
{
public:
    explicit AccessibleCompletingList(QComboBox *list)
        : QAccessibleWidget(list, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value ||
            (t == QAccessible::Name && list()->accessibleName().isEmpty()))
            return list()->currentText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = list()->view()->isVisible();
        s.editable = true;
        return s;
    }

    int childCount() const override { return 2; }

    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(list()->view());
        if (index == 1)
            return QAccessible::queryAccessibleInterface(list()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (child->object() == list()->view())
            return 0;
        if (child->object() == list()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        QLineEdit *field = list()->lineEdit();
        const QRect onScreen(field->mapToGlobal(QPoint(0, 0)), field->size());
        return onScreen.contains(x, y) ? child(1) : nullptr;
    }

    // The list is the focus proxy of its field, yet the field is what takes the typing.
    QAccessibleInterface *focusChild() const override { return child(1); }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString &action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return;
        if (list()->view()->isVisible())
            list()->hidePopup();
        else
            list()->showPopup();
    }

private:
    QComboBox *list() const { return static_cast<QComboBox *>(object()); }
};

QAccessibleInterface *accessibleList(const QString &className, QObject *object)
{
    if (className == QLatin1String("CompletingComboBox"))
        return new AccessibleCompletingList(static_cast<QComboBox *>(object));
    return nullptr;
}

} // namespace

CompletingComboBox::CompletingComboBox(QWidget *parent) : QComboBox(parent)
{
    static const bool installed = (QAccessible::installFactory(accessibleList), true);
    Q_UNUSED(installed);
    setEditable(true);
    setLineEdit(new CompletingLineEdit(this));
    setInsertPolicy(QComboBox::NoInsert);
    // Qt's own inline completer keeps the capitals as typed ("nes" becomes "nessuna").
    setCompleter(nullptr);
}

void CompletingComboBox::addEntries(const QStringList &entries)
{
    const QString text = currentText();
    const QSignalBlocker quiet(this);
    for (const QString &entry : entries)
        if (findText(entry, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
            addItem(entry);
    setCurrentIndex(findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    if (currentText() != text)
        setEditText(text);
}

void CompletingComboBox::complete()
{
    QLineEdit *field = lineEdit();
    const QString typed = field->text();
    if (typed.isEmpty() || field->cursorPosition() != typed.size() || field->hasSelectedText())
        return;
    for (int i = 0; i < count(); ++i) {
        const QString entry = itemText(i);
        if (!entry.startsWith(typed, Qt::CaseInsensitive))
            continue;
        if (currentIndex() != i)
            setCurrentIndex(i);
        if (field->text() != entry)
            field->setText(entry);
        field->setSelection(entry.size(), typed.size() - entry.size());
        return;
    }
}
