#include "common/look.h"

#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>

#include <cmath>

namespace look {

int px(double points)
{
    return int(std::lround(points * 4.0 / 3.0));
}

QRect rectPt(double left, double top, double width, double height)
{
    // Round the edges, not the sizes, so that touching controls stay touching.
    const int l = px(left);
    const int t = px(top);
    return QRect(l, t, px(left + width) - l, px(top + height) - t);
}

QString decimalName(const numbers::Conventions &c)
{
    if (c.decimal == u",")
        return QStringLiteral("la virgola");
    if (c.decimal == u".")
        return QStringLiteral("il punto");
    return u'"' + c.decimal + u'"';
}

QString decimalTip(const numbers::Conventions &c)
{
    // The other of the two marks a number may be typed with is the one to avoid.
    if (c.decimal == u",")
        return QStringLiteral("Usare la virgola e non il punto per i decimali");
    if (c.decimal == u".")
        return QStringLiteral("Usare il punto e non la virgola per i decimali");
    return QStringLiteral("Usare %1 per i decimali").arg(decimalName(c));
}

QString decimalReminder(const numbers::Conventions &c)
{
    return QStringLiteral("Usare %1 per i decimali!").arg(decimalName(c));
}

namespace {

void registerOnce(const char *path)
{
    const QString file = QString::fromLatin1(path);
    if (QFile::exists(file))
        QFontDatabase::addApplicationFont(file);
}

QString family(Face face)
{
    switch (face) {
    case Face::Tahoma: {
        static const bool registered = (registerOnce("/usr/share/wine/fonts/tahoma.ttf"),
                                        registerOnce("/usr/share/wine/fonts/tahomabd.ttf"), true);
        Q_UNUSED(registered);
        return QStringLiteral("Tahoma");
    }
    case Face::MsSansSerif: {
        static const bool registered =
            (registerOnce("/usr/share/wine/fonts/ms_sans_serif.ttf"), true);
        Q_UNUSED(registered);
        return QStringLiteral("MS Sans Serif");
    }
    case Face::ComicSansMs: {
        static const bool substituted = (QFont::insertSubstitution(QStringLiteral("Comic Sans MS"),
                                                                   QStringLiteral("Comic Neue")),
                                         true);
        Q_UNUSED(substituted);
        return QStringLiteral("Comic Sans MS");
    }
    }
    return {};
}

} // namespace

QFont font(Face face, double points, bool bold)
{
    QFont f(family(face));
    f.setStyleHint(QFont::SansSerif);
    // Pixels, like the layout: the windows keep their proportions whatever DPI the display claims.
    f.setPixelSize(px(points));
    f.setBold(bold);
    return f;
}

QLabel *label(QWidget *parent, const QString &name, const QString &text, const QRect &rect,
              const QFont &font, Qt::Alignment alignment)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(rect);
    l->setFont(font);
    l->setAlignment(alignment | Qt::AlignTop);
    l->setTextFormat(Qt::PlainText);
    return l;
}

void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    widget->setPalette(p);
}

void makeResultField(QLineEdit *field)
{
    setBackground(field, resultColour);
    field->setFocusPolicy(Qt::ClickFocus);
    // A result longer than its field shows from its first digit: a field scrolled to its end
    // would hide the leading digits ("0,6720001" read as ",6720001"). What the user types into
    // the field is left where the cursor is.
    QObject::connect(field, &QLineEdit::textChanged, field, [field] {
        if (!field->hasFocus())
            field->setCursorPosition(0);
    });
}

const QIcon &applicationIcon()
{
    static const QIcon icon = [] {
        QIcon i;
        for (const int size : {16, 32, 48, 64})
            i.addPixmap(picture(QStringLiteral(":/norvik/norvik-%1.png").arg(size)));
        return i;
    }();
    return icon;
}

QPixmap picture(const QString &resource)
{
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace look
