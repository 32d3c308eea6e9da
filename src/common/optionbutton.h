#pragma once

#include <QRadioButton>

// An option button that stays a Tab stop of its own, checked or not. Qt's option buttons leave
// only the checked one of a group in the Tab chain; here every option is reached with Tab, in
// the window's order, and Space chooses it. The options of one parent still exclude each other.
class OptionButton final : public QRadioButton
{
    Q_OBJECT
public:
    OptionButton(const QString &text, QWidget *parent);

protected:
    void focusInEvent(QFocusEvent *event) override;
};
