#pragma once

#include <QGroupBox>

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
};
