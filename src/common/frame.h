#pragma once

#include "common/look.h"

#include <QGroupBox>

class QLabel;
class QLineEdit;

// A frame of the layouts: an etched border with its caption set into the top edge. The
// controls of a frame are given from its client area, inside the border and below the caption;
// `place` turns such a rectangle into one on the frame.
class Frame : public QGroupBox
{
    Q_OBJECT
public:
    // `rect` in pixels on the parent; the caption is drawn in `font`.
    Frame(QWidget *parent, const QString &name, const QString &caption, const QRect &rect,
          const QFont &font);

    // The client area's top-left corner, in the frame's coordinates.
    QPoint clientOrigin() const;
    QRect place(const QRect &inClient) const { return inClient.translated(clientOrigin()); }

    // Names, places (from the client area) and sets the font of a control of the frame.
    template <typename Widget>
    Widget *placed(Widget *widget, const QString &name, const QRect &inClient, const QFont &font)
    {
        return look::placed(widget, name, place(inClient), font);
    }

    // A text field of the frame, and a label naming one, right-aligned towards its field.
    QLineEdit *addField(const char *name, const QRect &inClient, const QFont &font);
    QLabel *addLabel(const char *name, const QString &text, const QRect &inClient,
                     const QFont &font);
};
