#pragma once

#include <QWidget>

// A top-level window of the program: it carries the application icon, is destroyed when it
// closes, and tells assistive technology that it is a window.
class AppWindow : public QWidget
{
    Q_OBJECT
public:
    AppWindow(const QString &name, const QString &title);

protected:
    bool event(QEvent *event) override;
};
