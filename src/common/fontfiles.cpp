#include "common/fontfiles.h"

#include <QtEndian>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace fontfiles {

namespace {

quint32 readU32(const QByteArray &data, qsizetype at)
{
    return qFromBigEndian<quint32>(data.constData() + at);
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

// The bitmap location table of a font file: its directory record, where it lies and how many
// strike records it holds (48 bytes each, from its eighth byte).
struct StrikeTable
{
    qsizetype record = -1, at = -1, length = 0;
    quint32 strikes = 0;
};
constexpr qsizetype strikeRecordSize = 48, strikePpemY = 45;

std::optional<StrikeTable> strikeTable(const QByteArray &font)
{
    constexpr qsizetype tableRecord = 16;
    if (font.size() < 12)
        return std::nullopt;
    const int tables = qFromBigEndian<quint16>(font.constData() + 4);
    if (12 + tables * tableRecord > font.size())
        return std::nullopt;
    StrikeTable t;
    for (int i = 0; i < tables; ++i) {
        const qsizetype record = 12 + i * tableRecord;
        if (font.mid(record, 4) == "EBLC") {
            t.record = record;
            t.at = readU32(font, record + 8);
            t.length = readU32(font, record + 12);
        }
    }
    if (t.at < 0 || t.at + 8 > font.size() || t.length > font.size() - t.at)
        return std::nullopt;
    t.strikes = readU32(font, t.at + 4);
    if (t.strikes > 16 || 8 + qsizetype(t.strikes) * strikeRecordSize > t.length)
        return std::nullopt;
    return t;
}

int strikePixels(const QByteArray &font, const StrikeTable &t, quint32 strike)
{
    return quint8(font.at(t.at + 8 + qsizetype(strike) * strikeRecordSize + strikePpemY));
}

// Each strike becomes a face of its own: the file's face with a bitmap location table of that
// strike alone (the table's offsets count from its own start, so a copy of it with the strike's
// record moved to the front and a count of one is enough). The faces come as one font
// collection sharing all the file's other tables, so that its data is there once however many
// strikes are drawn.
QByteArray strikeCollection(const QByteArray &font, const StrikeTable &t,
                            const QList<quint32> &strikes)
{
    const auto faces = quint32(strikes.size());
    const qsizetype directory = 12 + qsizetype(qFromBigEndian<quint16>(font.constData() + 4)) * 16;
    const qsizetype shared = 12 + qsizetype(faces) * 4 + qsizetype(faces) * directory;
    QByteArray tables = font;
    while (tables.size() % 4)
        tables.append('\0');
    QByteArray header("ttcf", 4), directories, locations;
    appendU32(header, 0x00010000);
    appendU32(header, faces);
    for (const quint32 strike : strikes) {
        appendU32(header, quint32(12 + qsizetype(faces) * 4 + directories.size()));
        QByteArray location = font.mid(t.at, t.length);
        location.replace(
            8, strikeRecordSize,
            font.mid(t.at + 8 + qsizetype(strike) * strikeRecordSize, strikeRecordSize));
        qToBigEndian<quint32>(1, location.data() + 4);
        QByteArray own = font.left(directory);
        for (qsizetype record = 12; record < directory; record += 16) {
            const quint32 at = record == t.record
                                   ? quint32(shared + tables.size() + locations.size())
                                   : quint32(shared + readU32(font, record + 8));
            qToBigEndian<quint32>(at, own.data() + record + 8);
        }
        directories += own;
        locations += location;
        while (locations.size() % 4)
            locations.append('\0');
    }
    return header + directories + tables + locations;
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
    quint32 u16(qsizetype at)
    {
        return has(at, 2) ? qFromBigEndian<quint16>(data_.constData() + at) : 0;
    }
    quint32 u32(qsizetype at)
    {
        return has(at, 4) ? qFromBigEndian<quint32>(data_.constData() + at) : 0;
    }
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
    const qsizetype bytes =
        byteAligned ? stride * g.height : (qsizetype(g.width) * g.height + 7) / 8;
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
                return column >= 0 && column < g.width &&
                       g.pixels[std::size_t(y) * g.width + column];
            };
            bold[std::size_t(y) * (g.width + 1) + x] = at(x) || at(x - 1);
        }
    ++g.width;
    g.pixels = std::move(bold);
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

// Gives the face the style name `style` (a few ASCII letters) over its own ("Regular"), in each
// record's encoding: one byte a letter on the Macintosh platform, UTF-16 on the others.
bool nameStyle(QByteArray &font, FontReader &in, const char *style)
{
    const qsizetype name = tableRecord(in, font, "name");
    if (name < 0)
        return false;
    const qsizetype nameAt = in.u32(name + 8);
    if (!in.has(nameAt, 6))
        return false;
    const QByteArray latin(style);
    QByteArray wide;
    for (const char letter : latin)
        wide.append('\0').append(letter);
    const quint32 records = in.u16(nameAt + 2);
    const qsizetype strings = nameAt + in.u16(nameAt + 4);
    for (quint32 i = 0; i < records && in.ok(); ++i) {
        const qsizetype r = nameAt + 6 + qsizetype(i) * 12;
        const quint32 id = in.u16(r + 6);
        if (id != 2 && id != 17)
            continue;
        const QByteArray &text = in.u16(r) != 1 ? wide : latin;
        const qsizetype at = strings + in.u16(r + 10);
        if (qsizetype(in.u16(r + 8)) < text.size() || !in.has(at, text.size()))
            return false;
        font.replace(at, text.size(), text);
        qToBigEndian<quint16>(quint16(text.size()), font.data() + r + 8);
    }
    return in.ok();
}

// Marks the face bold: its weight, its style bits and its style name.
bool markBold(QByteArray &font, FontReader &in)
{
    const qsizetype os2 = tableRecord(in, font, "OS/2");
    const qsizetype head = tableRecord(in, font, "head");
    if (os2 < 0 || head < 0)
        return false;
    const qsizetype os2At = in.u32(os2 + 8), headAt = in.u32(head + 8);
    if (!in.has(os2At, 64) || !in.has(headAt, 46))
        return false;
    qToBigEndian<quint16>(700, font.data() + os2At + 4);
    const quint16 selection = quint16((in.u16(os2At + 62) | 0x20) & ~0x40);
    qToBigEndian<quint16>(selection, font.data() + os2At + 62);
    qToBigEndian<quint16>(quint16(in.u16(headAt + 44) | 1), font.data() + headAt + 44);
    return nameStyle(font, in, "Bold");
}

// The tables of an sfnt font by tag; empty where its directory is cut short.
std::map<QByteArray, QByteArray> readTables(const QByteArray &font)
{
    FontReader in(font);
    std::map<QByteArray, QByteArray> tables;
    const quint32 count = in.u16(4);
    for (quint32 i = 0; i < count && in.ok(); ++i) {
        const qsizetype record = 12 + qsizetype(i) * 16;
        const qsizetype at = in.u32(record + 8), length = in.u32(record + 12);
        if (!in.has(at, length))
            return {};
        tables[font.mid(record, 4)] = font.mid(at, length);
    }
    return in.ok() ? tables : std::map<QByteArray, QByteArray>{};
}

// An sfnt font of TrueType outlines made of `tables`, each on a four-byte boundary.
QByteArray writeFont(const std::map<QByteArray, QByteArray> &tables)
{
    QByteArray font;
    appendU32(font, 0x00010000);
    const auto count = quint32(tables.size());
    quint32 power = 1, log = 0;
    while (power * 2 <= count)
        power *= 2, ++log;
    appendU16(font, count);
    appendU16(font, power * 16);
    appendU16(font, log);
    appendU16(font, count * 16 - power * 16);
    qsizetype at = 12 + qsizetype(count) * 16;
    QByteArray data;
    for (const auto &[tag, table] : tables) {
        QByteArray padded = table;
        while (padded.size() % 4)
            padded.append('\0');
        quint32 sum = 0;
        for (qsizetype i = 0; i < padded.size(); i += 4)
            sum += qFromBigEndian<quint32>(padded.constData() + i);
        font += tag;
        appendU32(font, sum);
        appendU32(font, quint32(at + data.size()));
        appendU32(font, quint32(table.size()));
        data += padded;
    }
    return font + data;
}

// The bitmap location table `eblc` with each strike's line metrics and no glyphs. At a strike's
// size Qt takes a face's ascent and descent from the strike (Tahoma's: 9 and 2 px at 11 px)
// rather than from its outlines' metrics; a face made from another keeps its line height so.
// Empty where the table is not in the form read here.
QByteArray strikeLinesOnly(const QByteArray &eblc)
{
    FontReader in(eblc);
    const quint32 strikes = in.u32(4);
    const qsizetype records = 8 + qsizetype(strikes) * strikeRecordSize;
    if (!in.ok() || strikes == 0 || strikes > 16 || !in.has(0, records))
        return {};
    QByteArray lines = eblc.left(records);
    for (quint32 k = 0; k < strikes; ++k) {
        char *record = lines.data() + 8 + qsizetype(k) * strikeRecordSize;
        qToBigEndian<quint32>(quint32(records), record); // where its (no) subtables start
        qToBigEndian<quint32>(0, record + 4);
        qToBigEndian<quint32>(0, record + 8);
    }
    return lines;
}

} // namespace

QList<int> strikeSizes(const QByteArray &font)
{
    QList<int> found;
    if (const auto t = strikeTable(font))
        for (quint32 k = 0; k < t->strikes; ++k)
            found.append(strikePixels(font, *t, k));
    return found;
}

StrikeFaces strikeFaces(const QByteArray &font, const QList<int> &pixels)
{
    const auto t = strikeTable(font);
    if (!t)
        return {};
    QList<quint32> strikes;
    StrikeFaces faces;
    for (quint32 k = 0; k < t->strikes; ++k) {
        const int size = strikePixels(font, *t, k);
        if (pixels.contains(size) && !faces.sizes.contains(size)) {
            strikes.append(k);
            faces.sizes.append(size);
        }
    }
    if (strikes.isEmpty())
        return {};
    faces.collection = strikeCollection(font, *t, strikes);
    return faces;
}

QByteArray boldStrike(const QByteArray &original, int pixels)
{
    FontReader reader(original);
    const qsizetype eblcRecord = tableRecord(reader, original, "EBLC");
    const qsizetype ebdtRecord = tableRecord(reader, original, "EBDT");
    if (eblcRecord < 0 || ebdtRecord < 0)
        return {};
    const qsizetype eblc = reader.u32(eblcRecord + 8), ebdt = reader.u32(ebdtRecord + 8);
    const quint32 strikes = reader.u32(eblc + 4);
    for (quint32 k = 0; k < strikes && k < 16 && reader.ok(); ++k) {
        const qsizetype strike = eblc + 8 + qsizetype(k) * 48;
        if (!reader.has(strike, 48) || int(reader.u8(strike + 45)) != pixels)
            continue;
        std::optional<std::vector<GlyphRun>> runs = readStrike(reader, eblc, ebdt, strike);
        if (!runs)
            return {};
        for (GlyphRun &run : *runs)
            for (std::optional<GlyphImage> &g : run.glyphs)
                if (g)
                    overstrike(*g);
        const auto [newEblc, newEbdt] = writeStrike(*runs, original.mid(strike, 48));
        QByteArray bold = original;
        if (!markBold(bold, reader))
            return {};
        replaceTable(bold, eblcRecord, newEblc);
        replaceTable(bold, ebdtRecord, newEbdt);
        return bold;
    }
    return {};
}

int unitsPerEm(const QByteArray &font)
{
    FontReader reader(font);
    const qsizetype head = tableRecord(reader, font, "head");
    const quint32 units = head < 0 ? 0 : reader.u16(reader.u32(head + 8) + 18);
    return reader.ok() ? int(units) : 0;
}

// Each glyph becomes a composite of two copies of its outline, the copies added after the glyphs.
QByteArray overstruckFace(const QByteArray &regular, int shift)
{
    QByteArray marked = regular;
    FontReader reader(regular);
    if (!markBold(marked, reader))
        return {};
    std::map<QByteArray, QByteArray> tables = readTables(marked);
    for (const char *needed : {"head", "maxp", "loca", "glyf", "hhea", "hmtx"})
        if (!tables.count(needed))
            return {};
    QByteArray &head = tables["head"], &maxp = tables["maxp"], &hhea = tables["hhea"];
    const QByteArray &loca = tables["loca"], &glyf = tables["glyf"], &hmtx = tables["hmtx"];
    FontReader h(head), m(maxp), l(loca), g(glyf), hh(hhea), hm(hmtx);
    const bool longOffsets = h.u16(50) == 1;
    const quint32 glyphs = m.u16(4), metrics = hh.u16(34);
    if (!h.ok() || !m.has(0, 32) || m.u32(0) != 0x00010000 || !hh.ok() || glyphs == 0 ||
        glyphs > 0x7fff || metrics == 0 || metrics > glyphs)
        return {};
    const auto offset = [&](quint32 i) {
        return qsizetype(longOffsets ? l.u32(qsizetype(i) * 4) : l.u16(qsizetype(i) * 2) * 2);
    };
    QByteArray bold, copies;
    std::vector<quint32> boldStarts, copyStarts;
    for (quint32 i = 0; i < glyphs; ++i) {
        boldStarts.push_back(quint32(bold.size()));
        copyStarts.push_back(quint32(copies.size()));
        const qsizetype at = offset(i), length = offset(i + 1) - at;
        if (!l.ok() || length < 0 || (length > 0 && !g.has(at, std::max<qsizetype>(length, 10))))
            return {};
        if (length == 0)
            continue;
        QByteArray copy = glyf.mid(at, length);
        if (qint16(g.u16(at)) < 0) {
            // A composite's parts are copies too.
            FontReader c(copy);
            qsizetype part = 10;
            for (bool more = true; more && c.ok();) {
                const quint32 flags = c.u16(part);
                const quint32 index = c.u16(part + 2);
                if (!c.ok() || index >= glyphs)
                    return {};
                qToBigEndian<quint16>(quint16(index + glyphs), copy.data() + part + 2);
                part += 4 + ((flags & 0x1) ? 4 : 2);
                part += (flags & 0x8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
                more = flags & 0x20;
            }
            if (!c.ok())
                return {};
        }
        copies += copy;
        while (copies.size() % 4)
            copies.append('\0');
        // The overstruck glyph: its bounding box one shift wider, then the copy twice, words of
        // x and y offsets, the second `shift` to the right.
        appendU16(bold, 0xffff);
        appendU16(bold, g.u16(at + 2));
        appendU16(bold, g.u16(at + 4));
        appendU16(bold, quint16(qint16(g.u16(at + 6)) + shift));
        appendU16(bold, g.u16(at + 8));
        for (const int x : {0, shift}) {
            appendU16(bold, x == 0 ? 0x0023 : 0x0003);
            appendU16(bold, i + glyphs);
            appendU16(bold, quint16(qint16(x)));
            appendU16(bold, 0);
        }
    }
    boldStarts.push_back(quint32(bold.size()));
    QByteArray newLoca;
    for (const quint32 start : boldStarts)
        appendU32(newLoca, start);
    for (std::size_t i = 1; i < copyStarts.size(); ++i)
        appendU32(newLoca, quint32(bold.size()) + copyStarts[i]);
    appendU32(newLoca, quint32(bold.size() + copies.size()));
    // Every glyph and its copy with its own advance and left side bearing.
    QByteArray newHmtx;
    for (int pass = 0; pass < 2; ++pass)
        for (quint32 i = 0; i < glyphs; ++i) {
            const quint32 record = std::min(i, metrics - 1);
            appendU16(newHmtx, hm.u16(qsizetype(record) * 4));
            appendU16(newHmtx, i < metrics
                                   ? hm.u16(qsizetype(i) * 4 + 2)
                                   : hm.u16(qsizetype(metrics) * 4 + qsizetype(i - metrics) * 2));
        }
    if (!hm.ok())
        return {};
    qToBigEndian<quint16>(1, head.data() + 50);
    qToBigEndian<quint16>(quint16(qint16(h.u16(40)) + shift), head.data() + 40);
    qToBigEndian<quint16>(quint16(2 * glyphs), maxp.data() + 4);
    const quint32 points = std::max(m.u16(6), m.u16(10)), contours = std::max(m.u16(8), m.u16(12));
    qToBigEndian<quint16>(quint16(std::min(0xffffu, 2 * points)), maxp.data() + 10);
    qToBigEndian<quint16>(quint16(std::min(0xffffu, 2 * contours)), maxp.data() + 12);
    qToBigEndian<quint16>(quint16(std::max(2u, m.u16(28))), maxp.data() + 28);
    qToBigEndian<quint16>(quint16(m.u16(30) + 1), maxp.data() + 30);
    qToBigEndian<quint16>(quint16(2 * glyphs), hhea.data() + 34);
    tables["glyf"] = bold + copies;
    tables["loca"] = newLoca;
    tables["hmtx"] = newHmtx;
    // The regular face's strikes stay for their line metrics alone, so that a bold text sits
    // on its line as a regular one does; their glyphs go, and the outlines are drawn.
    if (tables.count("EBLC") && tables.count("EBDT")) {
        tables["EBLC"] = strikeLinesOnly(tables["EBLC"]);
        tables["EBDT"] = QByteArray::fromRawData("\0\2\0\0", 4);
        if (tables["EBLC"].isEmpty())
            tables.erase("EBLC"), tables.erase("EBDT");
    }
    // Tables that hold a record for every glyph, the regular face's bitmaps and its signature
    // go; glyph names are not kept.
    for (const char *dropped : {"hdmx", "LTSH", "VDMX", "EBSC", "BDF ", "DSIG"})
        tables.erase(dropped);
    if (tables.count("post"))
        tables["post"] = QByteArray::fromRawData("\0\3\0\0", 4) + tables["post"].mid(4, 28);
    return writeFont(tables);
}

// GDI spaces lines by the face's ascent and descent for Windows (usWinAscent and usWinDescent,
// each scaled and rounded); each strike takes those.
QByteArray windowsSpaced(const QByteArray &regular, const char *style)
{
    QByteArray font = regular;
    FontReader in(regular);
    const qsizetype os2 = tableRecord(in, regular, "OS/2");
    const qsizetype head = tableRecord(in, regular, "head");
    const qsizetype hhea = tableRecord(in, regular, "hhea");
    const qsizetype eblcRecord = tableRecord(in, regular, "EBLC");
    if (os2 < 0 || head < 0 || hhea < 0 || eblcRecord < 0)
        return {};
    const qsizetype os2At = in.u32(os2 + 8), hheaAt = in.u32(hhea + 8);
    const qsizetype eblc = in.u32(eblcRecord + 8);
    const quint32 unitsPerEm = in.u16(in.u32(head + 8) + 18);
    const quint32 winAscent = in.u16(os2At + 74), winDescent = in.u16(os2At + 76);
    const quint32 strikes = in.u32(eblc + 4);
    if (!in.ok() || unitsPerEm == 0 || strikes > 16)
        return {};
    const auto scaled = [&](quint32 units, quint32 ppem) {
        return (2 * units * ppem + unitsPerEm) / (2 * unitsPerEm);
    };
    for (quint32 k = 0; k < strikes; ++k) {
        const qsizetype strike = eblc + 8 + qsizetype(k) * strikeRecordSize;
        const quint32 ppem = in.u8(strike + strikePpemY);
        const quint32 ascent = scaled(winAscent, ppem), descent = scaled(winDescent, ppem);
        if (!in.has(strike, strikeRecordSize) || ascent > 127 || descent > 128)
            return {};
        font[strike + 16] = char(ascent);
        font[strike + 17] = char(-int(descent));
    }
    // Qt adds to the strike's ascent and descent the line gap the outlines' metrics leave once
    // FreeType has rounded them (ascent up, descent down, line height to the nearest pixel):
    // with the typographic ones the file asks for, a pixel less than nothing. Outline metrics of
    // one em above the baseline (as Windows' ascent rounds at every size), the Windows descent
    // below and a gap of a sixteenth of an em leave a gap of at least nothing at every size.
    if (!in.has(hheaAt, 10) || !in.has(os2At, 78) || winDescent > 0x7fff)
        return {};
    qToBigEndian<quint16>(quint16(unitsPerEm), font.data() + hheaAt + 4);
    qToBigEndian<quint16>(quint16(-qint16(winDescent)), font.data() + hheaAt + 6);
    qToBigEndian<quint16>(quint16(unitsPerEm / 16), font.data() + hheaAt + 8);
    qToBigEndian<quint16>(quint16(in.u16(os2At + 62) & ~0x80), font.data() + os2At + 62);
    return nameStyle(font, in, style) ? font : QByteArray();
}

} // namespace fontfiles
