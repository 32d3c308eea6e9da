#include "common/look.h"

#include "common/announcer.h"
#include "common/fontfiles.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtEndian>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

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

const char *const resultFieldProperty = "norvikResultField";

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

// The file of MS Sans Serif, read once for all the faces made from it; empty where it is missing.
const QByteArray &msSansSerifFile()
{
    static const QByteArray font = [] {
        QFile in(wineFonts + QStringLiteral("ms_sans_serif.ttf"));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }();
    return font;
}

// The pixel sizes of the strikes in MS Sans Serif's file (13, 16 and 20 px).
const QList<int> &msSansSerifStrikeSizes()
{
    static const QList<int> sizes = fontfiles::strikeSizes(msSansSerifFile());
    return sizes;
}

// Registers as one collection the strikes of `pixels` pixels found in the file; returns the
// sizes registered.
QList<int> registerStrikes(const QList<int> &pixels)
{
    const fontfiles::StrikeFaces faces = fontfiles::strikeFaces(msSansSerifFile(), pixels);
    if (faces.sizes.isEmpty())
        return {};
    createApplicationFontSet();
    if (QFontDatabase::addApplicationFontFromData(faces.collection) < 0)
        return {};
    return faces.sizes;
}

// Whether the regular strike of `pixels` pixels is there, registered when first asked for: the
// strikes of the windows' own sizes (13 and 16 px, for 8.25 and 9.75 points) together, any
// other on its own.
bool msSansSerifRegular(int pixels)
{
    static std::map<int, bool> made;
    if (const auto found = made.find(pixels); found != made.end())
        return found->second;
    const QList<int> together = {13, 16};
    const QList<int> asked = together.contains(pixels) ? together : QList<int>{pixels};
    const QList<int> registered = registerStrikes(asked);
    for (const int p : asked)
        made[p] = registered.contains(p);
    return made[pixels];
}

// The strikes of MS Sans Serif, by pixel size, and the point size each was drawn for (the
// sizes a 96 DPI screen shows for 8, 10 and 12 points).
struct Strike
{
    int pixels;
    double points;
};
constexpr Strike msSansSerifStrikes[] = {{13, 8.25}, {16, 9.75}, {20, 12}};

// Whether the bold strike of `pixels` pixels is there, made on first use and registered as the
// bold style of the same family.
bool msSansSerifBold(int pixels)
{
    static std::map<int, bool> made;
    const auto found = made.find(pixels);
    if (found != made.end())
        return found->second;
    const QByteArray bold = fontfiles::boldStrike(msSansSerifFile(), pixels);
    return made[pixels] = !bold.isEmpty() && QFontDatabase::addApplicationFontFromData(bold) >= 0;
}

// The file of Tahoma, read once for the faces made from it; empty where it is missing.
const QByteArray &tahomaFile()
{
    static const QByteArray font = [] {
        QFile in(wineFonts + QStringLiteral("tahoma.ttf"));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }();
    return font;
}

// Tahoma bold for a scaling screen: the regular face overstruck by a sixteenth of an em.
void registerOverstruckTahoma()
{
    const QByteArray &regular = tahomaFile();
    const int unitsPerEm = fontfiles::unitsPerEm(regular);
    if (unitsPerEm == 0)
        return;
    const QByteArray bold = fontfiles::overstruckFace(regular, unitsPerEm / 16);
    if (!bold.isEmpty())
        QFontDatabase::addApplicationFontFromData(bold);
}

void registerTahoma(bool bold)
{
    // Only the regular face: fonts-wine's tahomabd.ttf is no heavier than it and much wider
    // ("Velocità (ml/h) =" would not fit its label). Where the screen shows pixels as they are,
    // Qt emboldens the regular outlines instead, which keeps Tahoma's widths and gives a stroke
    // as heavy as a bold face's. On a scaling screen that stroke is still measured from the
    // font's unscaled pixel size (a 24th of it) but added to the outline already scaled for the
    // screen: at 2x half as heavy, and the text looks regular. There the bold face is made from
    // the regular one, overstruck by a sixteenth of an em (one and a half pixels at 2x, one at
    // 1.5x): as much ink over the regular face as the bold has at 1x, with the same widths.
    static const bool regular = (registerOnce(QStringLiteral("tahoma.ttf")), true);
    Q_UNUSED(regular);
    if (bold && !bitmapFacesDrawable()) {
        static const bool overstruck = (registerOverstruckTahoma(), true);
        Q_UNUSED(overstruck);
    }
}

// The style of Tahoma with the line height Windows gives it: only running text and list rows ask
// for it, so that the windows' labels and fields keep the file's metrics, and with them their
// designed places.
const char *const spacedStyle = "Text";

// Whether Tahoma's face for text of several lines is there, made on first use.
bool spacedTahoma()
{
    static const bool made = [] {
        registerTahoma(false);
        const QByteArray spaced = fontfiles::windowsSpaced(tahomaFile(), spacedStyle);
        return !spaced.isEmpty() && QFontDatabase::addApplicationFontFromData(spaced) >= 0;
    }();
    return made;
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
        registerTahoma(bold);
        return sized(QStringLiteral("Tahoma"), px(points), bold);
    case Face::MsSansSerif: {
        // The strike made for the point size, where it can be drawn, its bold made from it.
        // On a scaling screen Tahoma stands in: a scalable face of nearly the same widths, from
        // the same package.
        const QList<int> &strikes = msSansSerifStrikeSizes();
        const Strike *best = nullptr;
        for (const Strike &s : msSansSerifStrikes)
            if (strikes.contains(s.pixels) &&
                (!best || std::abs(s.points - points) < std::abs(best->points - points)))
                best = &s;
        if (best && msSansSerifRegular(best->pixels) && bitmapFacesDrawable() &&
            (!bold || msSansSerifBold(best->pixels)))
            return sized(QStringLiteral("MS Sans Serif"), best->pixels, bold);
        registerTahoma(bold);
        return sized(QStringLiteral("Tahoma"), px(points), bold);
    }
    case Face::ComicSansMs: {
        // Comic Neue stands in where Comic Sans MS is missing, as on Debian. It is asked for by
        // its own name rather than as a substitute: for a family that is not there, Qt first
        // works out the missing family's fallbacks, in vain, before it tries the substitute.
        static const QString family = [] {
            const QStringList installed = QFontDatabase::families();
            const QString wanted = QStringLiteral("Comic Sans MS");
            const QString neue = QStringLiteral("Comic Neue");
            return installed.contains(wanted) || !installed.contains(neue) ? wanted : neue;
        }();
        return sized(family, px(points), bold);
    }
    }
    return {};
}

QFont spaced(const QFont &font)
{
    if (font.bold() || !font.styleName().isEmpty() || QFontInfo(font).family() != u"Tahoma" ||
        !spacedTahoma())
        return font;
    QFont f = font;
    f.setStyleName(QString::fromLatin1(spacedStyle));
    return f;
}

int lineHeight(const QFont &font)
{
    // A bold face has the regular one's ascent and descent.
    QFont regular = font;
    regular.setBold(false);
    return QFontMetrics(spaced(regular)).height();
}

namespace {

// A drop-down's rows as its list's own delegate draws them, each at least as tall as a line of
// the list's font that `spaced` gives. A drop-down lays out and draws its rows in the list's
// font, whatever its view's own, and its entries hold their texts alone.
class SpacedRows final : public QAbstractItemDelegate
{
public:
    SpacedRows(QAbstractItemDelegate *drawn, QObject *parent)
        : QAbstractItemDelegate(parent), drawn_(drawn)
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        if (drawn_)
            drawn_->paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!drawn_)
            return {};
        QSize size = drawn_->sizeHint(option, index);
        // A separator keeps its own thin row.
        if (index.data(Qt::AccessibleDescriptionRole).toString() != u"separator")
            size.setHeight(std::max(size.height(), lineHeight(option.font)));
        return size;
    }
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        return drawn_ && drawn_->editorEvent(event, model, option, index);
    }

private:
    QPointer<QAbstractItemDelegate> drawn_;
};

} // namespace

void spaceRows(QComboBox *list)
{
    QAbstractItemView *view = list->view();
    QAbstractItemDelegate *drawn = view->itemDelegate();
    if (!drawn || dynamic_cast<SpacedRows *>(drawn))
        return;
    // The view lays its rows out again with the new delegate before the drop-down shows, and
    // finds the row under a click from that same layout.
    view->setItemDelegate(new SpacedRows(drawn, list));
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
    // A background of its own keeps its text in a colour of its own: the desktop's text colour
    // is made for the desktop's background, and a dark theme's light text on peach or white
    // cannot be read.
    const QColor text = legibleOn(fixedTextColour, colour);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    QColor placeholder = text;
    placeholder.setAlpha(128);
    p.setColor(QPalette::PlaceholderText, placeholder);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

namespace {

double luminance(const QColor &colour)
{
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

} // namespace

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor legibleOn(const QColor &text, const QColor &background)
{
    if (contrast(text, background) >= legibleContrast)
        return text;
    // Towards black on a light background, towards white on a dark one, in small steps, so the
    // colour keeps as much of its hue as can be read.
    const QColor end = luminance(background) > 0.18 ? QColor(0, 0, 0) : QColor(255, 255, 255);
    QColor shade = text;
    for (int step = 1; step <= 20 && contrast(shade, background) < legibleContrast; ++step) {
        const double t = step / 20.0;
        shade = QColor::fromRgbF(float(text.redF() + (end.redF() - text.redF()) * t),
                                 float(text.greenF() + (end.greenF() - text.greenF()) * t),
                                 float(text.blueF() + (end.blueF() - text.blueF()) * t));
    }
    return shade;
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    widget->setPalette(p);
}

void fitCaption(QCheckBox *box, int roomRight)
{
    QStyleOptionButton option;
    option.initFrom(box);
    const int width =
        box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
    const QFontMetrics metrics(box->font());
    const QString caption = box->text();
    const int needed = look::textWidth(metrics, caption);
    if (needed <= width)
        return;
    const int room = std::max(width, roomRight - box->x() - (box->width() - width));
    QStringList lines;
    for (const QString &word : caption.split(u' ')) {
        if (!lines.isEmpty() && look::textWidth(metrics, lines.back() + u' ' + word) <= room)
            lines.back() += u' ' + word;
        else
            lines.append(word);
    }
    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, look::textWidth(metrics, line));
    if (lines.size() > 1) {
        box->setAccessibleName(caption);
        box->setText(lines.join(u'\n'));
    }
    box->resize(box->width() + std::max(0, widest - width),
                std::max(box->height(), int(lines.size()) * metrics.height()));
}

void makeResultField(QLineEdit *field)
{
    field->setProperty(resultFieldProperty, true);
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

bool isResultField(const QWidget *widget)
{
    return widget->property(resultFieldProperty).toBool();
}

const QIcon &applicationIcon()
{
    static const QIcon icon = [] {
        QIcon i;
        for (const int size : {16, 32, 48, 64})
            i.addPixmap(picture(QStringLiteral(":/norvik/norvik-%1").arg(size)));
        return i;
    }();
    return icon;
}

namespace {

// The pixels that the build wrote for a picture (src/tools/picturepixels.cpp): "NVKPIXL1", the
// width and the height, then the rows of premultiplied ARGB values. A null picture where there
// is no such resource or it is not whole.
QPixmap readPixels(const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    constexpr qsizetype header = 16;
    if (data.size() < header || !data.startsWith("NVKPIXL1"))
        return {};
    const auto width = qFromLittleEndian<quint32>(data.constData() + 8);
    const auto height = qFromLittleEndian<quint32>(data.constData() + 12);
    if (width == 0 || height == 0 || width > 4096 || height > 4096 ||
        data.size() != header + qsizetype(width) * height * 4)
        return {};
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    const qsizetype row = qsizetype(width) * 4;
    for (int y = 0; y < int(height); ++y)
        std::memcpy(image.scanLine(y), data.constData() + header + y * row, std::size_t(row));
    return QPixmap::fromImage(std::move(image));
}

} // namespace

QPixmap picture(const QString &name)
{
    // On a screen that scales the windows, the drawing made at twice the pixels ("logo@2x"
    // beside "logo"), shown at the same size: a 1x picture would be blown up and soft.
    if (qGuiApp->devicePixelRatio() > 1.0) {
        QPixmap pixmap = readPixels(name + QStringLiteral("@2x.pixels"));
        if (!pixmap.isNull()) {
            pixmap.setDevicePixelRatio(2.0);
            return pixmap;
        }
    }
    return readPixels(name + QStringLiteral(".pixels"));
}

} // namespace look
