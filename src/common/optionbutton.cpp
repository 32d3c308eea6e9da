#include "common/optionbutton.h"

OptionButton::OptionButton(const QString &text, QWidget *parent) : QRadioButton(text, parent) {}

void OptionButton::focusInEvent(QFocusEvent *event)
{
    // QAbstractButton takes the Tab stop away from the other options of the group here.
    QWidget::focusInEvent(event);
}
