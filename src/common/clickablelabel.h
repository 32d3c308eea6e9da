#pragma once

#include <QLabel>

// A label that acts when clicked. It takes no keyboard focus, like any label, but offers a
// press action to assistive technology so that it can be used without a mouse.
class ClickableLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickableLabel(const QString &text, QWidget *parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
