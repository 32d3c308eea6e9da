#pragma once

// A window's controls as data: one row per control, with the columns of the window's layout
// table, built by one builder. A window states its rows as a constant table in its own file and
// keeps its handlers and wiring; it finds its controls by name once they are built.
//
// The rows are built in their order, which is the order the controls are made in: it decides
// which control is drawn over another where they overlap, the order a screen reader meets them
// in, and the order the record writes the inputs and results in. The keyboard order is its own
// column.

#include "common/look.h"

#include <QColor>
#include <QPalette>
#include <QString>

#include <span>

class QLabel;
class QWidget;
struct Services;

namespace layout {

// What a control is, as the layout tables name it.
enum class Kind {
    TextBox,        // a text field
    ResultBox,      // a result field: peach background, skipped by Tab unless its row says
    Label,          // a plain-text label, widened a little where its text needs the room
    ResultLabel,    // a label that shows a result
    ClickableLabel, // a label that acts when clicked
    Picture,        // one of the program's pictures, scaled to its box
    Button,         // a push button; the standard buttons are named cmdCalcola, cmdStampa, …
    PictureButton,  // a push button that shows a picture
    OptionButton,   // option buttons with the same container form one group
    CheckBox,       // a caption wider than the box takes the room to the container's right
    Frame,          // a frame with a caption; its controls are placed from its client area
    CompletingList, // an editable drop-down list that completes what is typed
    ChoiceList,     // an editable drop-down list that acts only on a choice from its list
    FixedList,      // a drop-down list without a text field: only its entries can be chosen
};

struct Font
{
    look::Face face = look::Face::Tahoma;
    double points = 0; // none: the window's own font
    bool bold = false;
};
// A row without a font of its own: it takes the window's.
inline constexpr Font windowFont{};
// The fonts that several windows' rows use, named by face and size in points (8_25: 8,25 pt).
// A font of one window alone is named the same way in its own file.
inline constexpr Font tahoma8_25{look::Face::Tahoma, 8.25};
inline constexpr Font tahoma9{look::Face::Tahoma, 9};
inline constexpr Font tahoma9Bold{look::Face::Tahoma, 9, true};
inline constexpr Font msSansSerif8_25{look::Face::MsSansSerif, 8.25};
inline constexpr Font msSansSerif9_75{look::Face::MsSansSerif, 9.75};
inline constexpr Font msSansSerif9_75Bold{look::Face::MsSansSerif, 9.75, true};

// A colour of its own, or one of the system palette's (active group) where `role` is given.
struct Colour
{
    QColor rgb{};
    QPalette::ColorRole role = QPalette::NoRole;
    bool given() const { return rgb.isValid() || role != QPalette::NoRole; }
};

// A text worked out when the window is made: from the number conventions, the clock, the build.
using Computed = QString (*)(const Services &services);

// What a row says beyond its columns; anything left out is the control's default.
struct Notes
{
    const char *names = nullptr;          // a label: the control it names (its buddy)
    const char *accessibleName = nullptr; // in place of the name a label gives
    const char *innerName = nullptr;      // an editable list: the name of its text field
    const char *description = nullptr;    // the unit of a field for a screen reader and the record
    const char *tip = nullptr;            // tool tip
    Computed tipFrom = nullptr;           // tool tip worked out when the window is made
    Computed textFrom = nullptr;          // caption worked out when the window is made
    Colour background{};
    Colour text{};
    int frameStyle = 0;                   // QFrame's shape and shadow, for labels
    Qt::Alignment innerAlignment{};       // an editable list: the alignment of its text field
    const char *picture = nullptr;        // resource path of a picture or a picture button
    int iconPx = 0;                       // a picture button: the size of its picture, in pixels
    bool tabStop = false;                 // a result field that Tab reaches
    bool recordResult = false;            // a text box that shows a result: the record writes it
                                          // among the results, though it is no result field
    bool wordWrap = false;                // a label whose text breaks within its box
    bool hidden = false;                  // never shown, never focused
};

// The tool tips of number fields and their labels, in the decimal separator in force.
QString decimalTip(const Services &services);
QString decimalReminder(const Services &services);
// The caption of a window's area label, `lblArea`: "Area: Pediatria".
QString careAreaCaption(const Services &services);

// A row's keyboard position where the control has none of its own.
inline constexpr int noTab = -1;

struct Control
{
    const char *name;
    Kind kind;
    const char *in; // the frame the control lies in; nullptr: the window
    const char *caption;
    double left, top, width, height; // points; in a frame, from its client area
    int tab;                         // keyboard position (see TabNumbering)
    Font font;
    Qt::Alignment alignment = Qt::AlignLeft;
    Notes notes{};
};

// How the tab column counts. Across the window: one order over every control, those in frames
// too, as a standard window numbers them. Within each container: a frame's controls are
// numbered among themselves and take the frame's place in the order around it, as a panel
// window numbers them.
enum class TabNumbering { AcrossWindow, WithinContainer };

// Makes the controls of `rows` on `window`, in the rows' order, and chains the keyboard order
// by the tab column. A row that names a missing frame or control is a fault of the table and
// stops the program with its name.
void build(QWidget *window, std::span<const Control> rows, const Services &services,
           TabNumbering numbering);

// Makes `label` the visible name of `field`, for the keyboard and for screen readers.
void nameControl(QLabel *label, QWidget *field);

// The control named `name` on `window`, of type `Widget`; a missing one is a fault of the table
// and stops the program with its name.
QWidget *findNamed(const QWidget *window, const char *name, const QMetaObject &type);
template <typename Widget>
Widget *find(const QWidget *window, const char *name)
{
    return static_cast<Widget *>(findNamed(window, name, Widget::staticMetaObject));
}

} // namespace layout
