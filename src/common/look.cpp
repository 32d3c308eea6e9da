#include "common/look.h"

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

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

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

void registerOnce(const QString &file)
{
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

// One glyph of a strike: its metrics and its pixels, row by row.
struct GlyphImage
{
    int height = 0, width = 0, bearingX = 0, bearingY = 0, advance = 0;
    std::vector<bool> pixels;
};

// The glyphs of one index subtable, first to last; a glyph the strike has no image for is empty.
struct GlyphRun
{
    quint16 first = 0, last = 0;
    std::vector<std::optional<GlyphImage>> glyphs;
};

// Bounds-checked big-endian reads from a font file; any read past its end marks it bad.
class FontReader
{
public:
    explicit FontReader(const QByteArray &data) : data_(data) {}
    bool ok() const { return ok_; }
    quint32 u8(qsizetype at) { return has(at, 1) ? quint8(data_.at(at)) : 0; }
    qint32 s8(qsizetype at) { return has(at, 1) ? qint8(data_.at(at)) : 0; }
    quint32 u16(qsizetype at) { return has(at, 2) ? qFromBigEndian<quint16>(data_.constData() + at) : 0; }
    quint32 u32(qsizetype at) { return has(at, 4) ? qFromBigEndian<quint32>(data_.constData() + at) : 0; }
    bool has(qsizetype at, qsizetype length)
    {
        if (at < 0 || length < 0 || at > data_.size() - length)
            ok_ = false;
        return ok_;
    }

private:
    const QByteArray &data_;
    bool ok_ = true;
};

// The directory record of table `tag`, or -1.
qsizetype tableRecord(FontReader &in, const QByteArray &font, const char *tag)
{
    const quint32 tables = in.u16(4);
    for (quint32 i = 0; i < tables && in.ok(); ++i) {
        const qsizetype record = 12 + qsizetype(i) * 16;
        if (in.has(record, 16) && font.mid(record, 4) == tag)
            return record;
    }
    return -1;
}

// A glyph image in one of the bitmap data formats: 1 and 6 byte-aligned, 2, 5 and 7
// bit-aligned; 1 and 2 with small metrics before the image, 6 and 7 with big ones, 5 with the
// metrics of its index subtable (`given`).
std::optional<GlyphImage> readGlyph(FontReader &in, qsizetype at, qsizetype length, quint32 format,
                                    const GlyphImage &given)
{
    if (length == 0)
        return std::nullopt;
    GlyphImage g = given;
    qsizetype image = at;
    if (format == 1 || format == 2 || format == 6 || format == 7) {
        g.height = int(in.u8(at));
        g.width = int(in.u8(at + 1));
        g.bearingX = in.s8(at + 2);
        g.bearingY = in.s8(at + 3);
        g.advance = int(in.u8(at + 4));
        image = at + (format <= 2 ? 5 : 8);
    } else if (format != 5) {
        return std::nullopt;
    }
    const bool byteAligned = format == 1 || format == 6;
    const qsizetype stride = (g.width + 7) / 8;
    const qsizetype bytes = byteAligned ? stride * g.height : (qsizetype(g.width) * g.height + 7) / 8;
    if (image + bytes > at + length || !in.has(image, bytes))
        return std::nullopt;
    g.pixels.resize(std::size_t(g.width) * std::size_t(g.height));
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const qsizetype bit = byteAligned ? y * stride * 8 + x : qsizetype(y) * g.width + x;
            g.pixels[std::size_t(y) * g.width + x] = in.u8(image + bit / 8) & (0x80 >> (bit % 8));
        }
    return g;
}

// The glyphs of strike `strike` of a font's bitmap tables, or nothing where the tables are not
// in a form read here (index formats 1, 2 and 3).
std::optional<std::vector<GlyphRun>> readStrike(FontReader &in, qsizetype eblc, qsizetype ebdt,
                                                qsizetype strike)
{
    const qsizetype array = eblc + in.u32(strike);
    const quint32 subtables = in.u32(strike + 8);
    if (!in.ok() || subtables > 256)
        return std::nullopt;
    std::vector<GlyphRun> runs;
    for (quint32 i = 0; i < subtables; ++i) {
        GlyphRun run;
        run.first = quint16(in.u16(array + i * 8));
        run.last = quint16(in.u16(array + i * 8 + 2));
        const qsizetype sub = array + in.u32(array + i * 8 + 4);
        const quint32 indexFormat = in.u16(sub);
        const quint32 imageFormat = in.u16(sub + 2);
        const qsizetype data = ebdt + in.u32(sub + 4);
        if (!in.ok() || run.last < run.first)
            return std::nullopt;
        const int count = run.last - run.first + 1;
        GlyphImage given;
        if (indexFormat == 2) {
            given.height = int(in.u8(sub + 12));
            given.width = int(in.u8(sub + 13));
            given.bearingX = in.s8(sub + 14);
            given.bearingY = in.s8(sub + 15);
            given.advance = int(in.u8(sub + 16));
        }
        for (int k = 0; k < count && in.ok(); ++k) {
            qsizetype at = 0, length = 0;
            if (indexFormat == 1 || indexFormat == 3) {
                const qsizetype step = indexFormat == 1 ? 4 : 2;
                const auto offset = [&](int n) {
                    const qsizetype place = sub + 8 + n * step;
                    return qsizetype(indexFormat == 1 ? in.u32(place) : in.u16(place));
                };
                at = data + offset(k);
                length = offset(k + 1) - offset(k);
            } else if (indexFormat == 2) {
                length = in.u32(sub + 8);
                at = data + k * length;
            } else {
                return std::nullopt;
            }
            if (length < 0)
                return std::nullopt;
            run.glyphs.push_back(readGlyph(in, at, length, imageFormat, given));
        }
        if (!in.ok())
            return std::nullopt;
        runs.push_back(std::move(run));
    }
    return runs;
}

// Windows' bold for a bitmap face: each glyph drawn again one pixel to the right, one pixel
// wider and one more pixel of advance.
void overstrike(GlyphImage &g)
{
    ++g.advance;
    if (g.width == 0 || g.height == 0)
        return;
    std::vector<bool> bold(std::size_t(g.width + 1) * std::size_t(g.height));
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x <= g.width; ++x) {
            const auto at = [&](int column) {
                return column >= 0 && column < g.width && g.pixels[std::size_t(y) * g.width + column];
            };
            bold[std::size_t(y) * (g.width + 1) + x] = at(x) || at(x - 1);
        }
    ++g.width;
    g.pixels = std::move(bold);
}

void appendU16(QByteArray &out, quint32 value)
{
    out.append(char(value >> 8)).append(char(value));
}

void appendU32(QByteArray &out, quint32 value)
{
    appendU16(out, value >> 16);
    appendU16(out, value & 0xffff);
}

// The strike's glyphs written as bitmap tables of one strike: every index subtable in format 1
// (offsets) and every image in format 2 (small metrics, bit-aligned). `record` is the strike's
// original record, kept but for where its subtables lie.
std::pair<QByteArray, QByteArray> writeStrike(const std::vector<GlyphRun> &runs, QByteArray record)
{
    QByteArray ebdt;
    appendU32(ebdt, 0x00020000);
    QByteArray subtables;
    QByteArray array;
    const qsizetype arrayStart = 8 + 48;
    const qsizetype arraySize = qsizetype(runs.size()) * 8;
    for (const GlyphRun &run : runs) {
        appendU16(array, run.first);
        appendU16(array, run.last);
        appendU32(array, quint32(arraySize + subtables.size()));
        appendU16(subtables, 1);
        appendU16(subtables, 2);
        appendU32(subtables, quint32(ebdt.size()));
        const qsizetype imageStart = ebdt.size();
        for (const std::optional<GlyphImage> &g : run.glyphs) {
            appendU32(subtables, quint32(ebdt.size() - imageStart));
            if (!g)
                continue;
            ebdt.append(char(g->height)).append(char(g->width));
            ebdt.append(char(g->bearingX)).append(char(g->bearingY)).append(char(g->advance));
            QByteArray bits((qsizetype(g->width) * g->height + 7) / 8, '\0');
            for (std::size_t i = 0; i < g->pixels.size(); ++i)
                if (g->pixels[i])
                    bits[qsizetype(i / 8)] = char(bits[qsizetype(i / 8)] | (0x80 >> (i % 8)));
            ebdt.append(bits);
        }
        appendU32(subtables, quint32(ebdt.size() - imageStart));
    }
    qToBigEndian<quint32>(quint32(arrayStart), record.data());
    qToBigEndian<quint32>(quint32(arraySize + subtables.size()), record.data() + 4);
    qToBigEndian<quint32>(quint32(runs.size()), record.data() + 8);
    // The widest glyph is one pixel wider.
    record[16 + 2] = char(std::min(255, quint8(record.at(16 + 2)) + 1));
    QByteArray eblc;
    appendU32(eblc, 0x00020000);
    appendU32(eblc, 1);
    eblc += record + array + subtables;
    return {eblc, ebdt};
}

// Points the directory record `record` at `table`, appended to the end of `font`.
void replaceTable(QByteArray &font, qsizetype record, const QByteArray &table)
{
    while (font.size() % 4)
        font.append('\0');
    qToBigEndian<quint32>(quint32(font.size()), font.data() + record + 8);
    qToBigEndian<quint32>(quint32(table.size()), font.data() + record + 12);
    font += table;
}

// Marks the face bold: its weight, its style bits and its style name.
bool markBold(QByteArray &font, FontReader &in)
{
    const qsizetype os2 = tableRecord(in, font, "OS/2");
    const qsizetype head = tableRecord(in, font, "head");
    const qsizetype name = tableRecord(in, font, "name");
    if (os2 < 0 || head < 0 || name < 0)
        return false;
    const qsizetype os2At = in.u32(os2 + 8), headAt = in.u32(head + 8), nameAt = in.u32(name + 8);
    if (!in.has(os2At, 64) || !in.has(headAt, 46) || !in.has(nameAt, 6))
        return false;
    qToBigEndian<quint16>(700, font.data() + os2At + 4);
    const quint16 selection = quint16((in.u16(os2At + 62) | 0x20) & ~0x40);
    qToBigEndian<quint16>(selection, font.data() + os2At + 62);
    qToBigEndian<quint16>(quint16(in.u16(headAt + 44) | 1), font.data() + headAt + 44);
    // The style name, "Bold", over the regular one ("Medium"), in each record's encoding: one
    // byte a letter on the Macintosh platform, UTF-16 on the others.
    const quint32 records = in.u16(nameAt + 2);
    const qsizetype strings = nameAt + in.u16(nameAt + 4);
    for (quint32 i = 0; i < records && in.ok(); ++i) {
        const qsizetype r = nameAt + 6 + qsizetype(i) * 12;
        const quint32 id = in.u16(r + 6);
        if (id != 2 && id != 17)
            continue;
        const bool wide = in.u16(r) != 1;
        const QByteArray bold = wide ? QByteArray("\0B\0o\0l\0d", 8) : QByteArray("Bold");
        const qsizetype at = strings + in.u16(r + 10);
        if (qsizetype(in.u16(r + 8)) < bold.size() || !in.has(at, bold.size()))
            return false;
        font.replace(at, bold.size(), bold);
        qToBigEndian<quint16>(quint16(bold.size()), font.data() + r + 8);
    }
    return in.ok();
}

// The bold strike of `pixels` pixels made from the regular one and registered as the bold style
// of the same family. False where the file or its strike cannot be read.
bool registerBoldStrike(const QString &file, int pixels)
{
    QFile in(wineFonts + file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray original = in.readAll();
    FontReader reader(original);
    const qsizetype eblcRecord = tableRecord(reader, original, "EBLC");
    const qsizetype ebdtRecord = tableRecord(reader, original, "EBDT");
    if (eblcRecord < 0 || ebdtRecord < 0)
        return false;
    const qsizetype eblc = reader.u32(eblcRecord + 8), ebdt = reader.u32(ebdtRecord + 8);
    const quint32 strikes = reader.u32(eblc + 4);
    for (quint32 k = 0; k < strikes && k < 16 && reader.ok(); ++k) {
        const qsizetype strike = eblc + 8 + qsizetype(k) * 48;
        if (!reader.has(strike, 48) || int(reader.u8(strike + 45)) != pixels)
            continue;
        std::optional<std::vector<GlyphRun>> runs = readStrike(reader, eblc, ebdt, strike);
        if (!runs)
            return false;
        for (GlyphRun &run : *runs)
            for (std::optional<GlyphImage> &g : run.glyphs)
                if (g)
                    overstrike(*g);
        const auto [newEblc, newEbdt] = writeStrike(*runs, original.mid(strike, 48));
        QByteArray bold = original;
        if (!markBold(bold, reader))
            return false;
        replaceTable(bold, eblcRecord, newEblc);
        replaceTable(bold, ebdtRecord, newEbdt);
        return QFontDatabase::addApplicationFontFromData(bold) >= 0;
    }
    return false;
}

// Whether the bold strike of `pixels` pixels is there, made on first use.
bool msSansSerifBold(int pixels)
{
    static std::map<int, bool> made;
    const auto found = made.find(pixels);
    if (found != made.end())
        return found->second;
    return made[pixels] = registerBoldStrike(QStringLiteral("ms_sans_serif.ttf"), pixels);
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
        // The strike made for the point size, where it can be drawn, its bold made from it.
        // On a scaling screen Tahoma stands in: a scalable face of nearly the same widths, from
        // the same package.
        const QList<int> &strikes = msSansSerifStrikeSizes();
        const Strike *best = nullptr;
        for (const Strike &s : msSansSerifStrikes)
            if (strikes.contains(s.pixels) &&
                (!best || std::abs(s.points - points) < std::abs(best->points - points)))
                best = &s;
        if (best && bitmapFacesDrawable() && (!bold || msSansSerifBold(best->pixels)))
            return sized(QStringLiteral("MS Sans Serif"), best->pixels, bold);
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
    field->setProperty(resultFieldProperty, true);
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

bool isResultField(const QWidget *widget)
{
    return widget->property(resultFieldProperty).toBool();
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
