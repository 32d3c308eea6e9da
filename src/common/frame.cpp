#include "common/frame.h"

#include <QFontMetrics>

namespace {

constexpr int border = 2; // the etched line: a dark and a light pixel

} // namespace

Frame::Frame(QWidget *parent, const QString &name, const QString &caption, const QRect &rect,
             const QFont &font)
    : QGroupBox(caption, parent)
{
    setObjectName(name);
    setGeometry(rect);
    setFont(font);
    // The border runs through the middle of the caption's line; the caption, on the frame's
    // own background, interrupts it.
    setStyleSheet(QStringLiteral("QGroupBox { border: %1px groove palette(mid); margin-top: %2px; }"
                                 "QGroupBox::title { subcontrol-origin: margin; left: 6px;"
                                 " padding: 0 2px; }")
                      .arg(border)
                      .arg(QFontMetrics(font).height() / 2));
}

QPoint Frame::clientOrigin() const
{
    return QPoint(border, QFontMetrics(font()).height() + 1);
}
