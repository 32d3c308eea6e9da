#include "common/look.h"

#include "common/announcer.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QtEndian>

#include <fontconfig/fontconfig.h>

#include <algorithm>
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

const QString wineFonts = QStringLiteral("/usr/share/wine/fonts/");

// The first time Qt registers a font of the program's own, it makes fontconfig create its set of
// application fonts by adding a file named ":/non-existent", which fontconfig looks for relative
// to the working directory: a file planted there (in a shared temporary folder, say) would be
// parsed and registered as a font. The set is created here first, from a path that holds no font
// and that no user can replace, so that Qt finds it and never asks for that name.
void createApplicationFontSet()
{
    static const bool created =
        (FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8 *>("/dev/null")), true);
    Q_UNUSED(created);
}

void registerOnce(const QString &file)
{
    createApplicationFontSet();
    if (QFile::exists(wineFonts + file))
        QFontDatabase::addApplicationFont(wineFonts + file);
}

quint32 readU32(const QByteArray &data, qsizetype at)
{
    return qFromBigEndian<quint32>(data.constData() + at);
}

// MS Sans Serif comes as a bitmap-only TrueType file whose one face holds its strikes (13, 16
// and 20 px), and Qt only ever draws the first of them. Each strike becomes a face of its own:
// the same file with that strike alone in its bitmap location table (the table's offsets count
// from its own start, so one record moved to the front, with the count set to one, is enough).
// Returns the pixel sizes of the strikes registered.
QList<int> registerStrikes(const QString &file)
{
    QFile in(wineFonts + file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray font = in.readAll();
    constexpr qsizetype tableRecord = 16, strikeRecord = 48, ppemY = 45;
    if (font.size() < 12)
        return {};
    const int tables = qFromBigEndian<quint16>(font.constData() + 4);
    qsizetype eblc = -1;
    for (int i = 0; i < tables && 12 + (i + 1) * tableRecord <= font.size(); ++i) {
        const qsizetype record = 12 + i * tableRecord;
        if (font.mid(record, 4) == "EBLC")
            eblc = readU32(font, record + 8);
    }
    if (eblc < 0 || eblc + 8 > font.size())
        return {};
    const quint32 strikes = readU32(font, eblc + 4);
    if (strikes > 16 || eblc + 8 + qsizetype(strikes) * strikeRecord > font.size())
        return {};
    QList<int> sizes;
    createApplicationFontSet();
    for (quint32 k = 0; k < strikes; ++k) {
        QByteArray one = font;
        const qsizetype first = eblc + 8;
        const qsizetype chosen = first + qsizetype(k) * strikeRecord;
        one.replace(first, strikeRecord, font.mid(chosen, strikeRecord));
        qToBigEndian<quint32>(1, one.data() + eblc + 4);
        if (QFontDatabase::addApplicationFontFromData(one) >= 0)
            sizes.append(quint8(font.at(chosen + ppemY)));
    }
    return sizes;
}

// The strikes of MS Sans Serif, by pixel size, and the point size each was drawn for (the
// sizes a 96 DPI screen shows for 8, 10 and 12 points).
struct Strike
{
    int pixels;
    double points;
};
constexpr Strike msSansSerifStrikes[] = {{13, 8.25}, {16, 9.75}, {20, 12}};

const QList<int> &msSansSerifStrikeSizes()
{
    static const QList<int> sizes = registerStrikes(QStringLiteral("ms_sans_serif.ttf"));
    return sizes;
}

void registerTahoma()
{
    // Only the regular face: fonts-wine's tahomabd.ttf is barely heavier than it and much wider
    // ("Velocità (ml/h) =" would not fit its label). Qt emboldens the regular outlines instead,
    // which keeps Tahoma's widths and gives a stroke as heavy as a bold face's.
    static const bool registered = (registerOnce(QStringLiteral("tahoma.ttf")), true);
    Q_UNUSED(registered);
}

QFont sized(const QString &family, int pixels, bool bold)
{
    QFont f(family);
    f.setStyleHint(QFont::SansSerif);
    // Pixels, like the layout: the windows keep their proportions whatever DPI the display claims.
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

} // namespace

bool bitmapFacesDrawable()
{
    // A bitmap strike is drawn pixel for pixel: on a screen that scales the windows (a 2x
    // screen, or Xft.dpi 192) its glyphs would stay small between widened gaps.
    return qFuzzyCompare(qGuiApp->devicePixelRatio(), 1.0);
}

QFont font(Face face, double points, bool bold)
{
    switch (face) {
    case Face::Tahoma:
        registerTahoma();
        return sized(QStringLiteral("Tahoma"), px(points), bold);
    case Face::MsSansSerif: {
        // The strike made for the point size, where it can be drawn; bold has no strike of
        // its own, and there, as on a scaling screen, Tahoma stands in: a scalable face of
        // nearly the same widths, from the same package.
        const QList<int> &strikes = msSansSerifStrikeSizes();
        const Strike *best = nullptr;
        for (const Strike &s : msSansSerifStrikes)
            if (strikes.contains(s.pixels) &&
                (!best || std::abs(s.points - points) < std::abs(best->points - points)))
                best = &s;
        if (best && !bold && bitmapFacesDrawable())
            return sized(QStringLiteral("MS Sans Serif"), best->pixels, false);
        registerTahoma();
        return sized(QStringLiteral("Tahoma"), px(points), bold);
    }
    case Face::ComicSansMs: {
        static const bool substituted = (QFont::insertSubstitution(QStringLiteral("Comic Sans MS"),
                                                                   QStringLiteral("Comic Neue")),
                                         true);
        Q_UNUSED(substituted);
        return sized(QStringLiteral("Comic Sans MS"), px(points), bold);
    }
    }
    return {};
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
    giveTextRoom(l);
    return l;
}

int textWidth(const QFontMetrics &metrics, const QString &line)
{
    // The pen advance, or the ink where a last glyph reaches past it.
    return std::max(metrics.horizontalAdvance(line), metrics.boundingRect(line).right() + 1);
}

void giveTextRoom(QLabel *label)
{
    if (label->wordWrap())
        return;
    const QFontMetrics metrics(label->font());
    int needed = 0;
    for (const QString &line : label->text().split(u'\n'))
        needed = std::max(needed, textWidth(metrics, line));
    const int missing = needed - label->contentsRect().width();
    if (missing <= 0)
        return;
    QRect r = label->geometry();
    if (label->alignment() & Qt::AlignRight)
        r.setLeft(r.left() - missing);
    else if (label->alignment() & Qt::AlignHCenter)
        r.adjust(-missing / 2, 0, missing - missing / 2, 0);
    else
        r.setRight(r.right() + missing);
    label->setGeometry(r);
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
        if (!field->hasFocus()) {
            field->setCursorPosition(0);
            announceResult(field);
        }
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

namespace {

QPixmap readPng(const QString &resource)
{
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

QPixmap picture(const QString &resource)
{
    // On a screen that scales the windows, the drawing made at twice the pixels ("logo@2x.png"
    // beside "logo.png"), shown at the same size: a 1x picture would be blown up and soft.
    const qreal ratio = qGuiApp->devicePixelRatio();
    if (ratio > 1.0 && resource.endsWith(u".png")) {
        const QString sharp = resource.chopped(4) + QStringLiteral("@2x.png");
        if (QFile::exists(sharp)) {
            QPixmap pixmap = readPng(sharp);
            pixmap.setDevicePixelRatio(2.0);
            return pixmap;
        }
    }
    return readPng(resource);
}

} // namespace look
