#pragma once

// The faces the windows draw made from the font files on the disk: TrueType files read and
// rewritten, bytes in and bytes out. Nothing here opens a file or registers a face; every
// function reads its input with bounds checks and gives nothing (an empty result) for a file
// that is cut short or not in a form read here.

#include <QByteArray>
#include <QList>

namespace fontfiles {

// The pixel sizes of the bitmap strikes in `font`, in the file's order (13, 16 and 20 px for
// MS Sans Serif).
QList<int> strikeSizes(const QByteArray &font);

// A bitmap-only face holds all its strikes, and Qt only ever draws the first of them. The faces
// of the strikes of `font` whose sizes `pixels` lists, as one font collection with a face for
// each strike (the first of each size) that shares the file's other tables; and the sizes it
// holds, in the file's order. Nothing where no such strike is there.
struct StrikeFaces
{
    QByteArray collection;
    QList<int> sizes;
};
StrikeFaces strikeFaces(const QByteArray &font, const QList<int> &pixels);

// The bold of a bitmap face as Windows draws it, from its strike of `pixels` pixels: the face
// of that strike alone, each glyph drawn again one pixel to the right, one pixel wider and one
// pixel more of advance, marked as the bold style of the same family.
QByteArray boldStrike(const QByteArray &font, int pixels);

// The font units in an em of `font`'s outlines; 0 where it does not say.
int unitsPerEm(const QByteArray &font);

// The bold face made from a regular face of TrueType outlines by overstriking: every glyph drawn
// again `shift` font units to the right, as Windows draws the bold of a bitmap face, with its
// own advance. The regular face's strikes stay for their line metrics alone (Qt takes a face's
// ascent and descent from its strike at that size), so a bold text sits on its line as a
// regular one does; their glyphs go, and the outlines are drawn.
QByteArray overstruckFace(const QByteArray &regular, int shift);

// A face of strikes and outlines with the line height Windows gives it, as the style `style` (a
// few ASCII letters) of its family. Tahoma's strikes set the ascent and descent to the glyphs'
// own tops and bottoms (9 and 2 px at 11 px), so that lines of text touch; GDI spaces lines by
// the face's ascent and descent for Windows: 11 and 2 px at 11 px. Each strike takes those, and
// the outlines' metrics leave Qt a line gap of at least nothing at every size.
QByteArray windowsSpaced(const QByteArray &regular, const char *style);

} // namespace fontfiles
