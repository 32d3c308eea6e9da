#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QDialog;

// A top-level window of the program: it carries the application icon, is destroyed when it
// closes, and tells assistive technology that it is a window.
//
// A window may be closed while one of its message boxes is open: a screen reader or voice
// control acts on the window behind the box, the launcher's exit or a signal closes every
// window. The handler that opened the box is then still running, inside the box's event loop,
// on this window. So a close first closes the window's boxes, and the window is destroyed only
// once the last of them has returned to the handler that opened it.
class AppWindow : public QWidget
{
    Q_OBJECT
public:
    AppWindow(const QString &name, const QString &title);

    // While one lives, `box` is open over the window of `over` (nothing when `over` is no
    // program window or is nullptr). Made by whoever runs the box's event loop, around it.
    class BoxOpen
    {
    public:
        BoxOpen(QWidget *over, QDialog *box);
        ~BoxOpen();
        BoxOpen(const BoxOpen &) = delete;
        BoxOpen &operator=(const BoxOpen &) = delete;

    private:
        QPointer<AppWindow> window_;
        QPointer<QDialog> box_;
    };

protected:
    bool event(QEvent *event) override;

private:
    QList<QPointer<QDialog>> boxes_;
    bool destroyWhenBoxesClosed_ = false;
};
