#pragma once

// How Norvik's windows and lists present themselves to screen readers, where Qt's own
// description falls short. Installed once, by the first window made.
//
// - A top-level window is a window with its title, not a client area.
// - An editable drop-down list is named by its accessible name (the text of its label, set by
//   CalculatorWindow::nameField) and reads its text as its value; Qt on Linux would name it by
//   its current text, so that a list would be announced as "Scegli un valore" or ">89" rather
//   than as what it is for.
void installAccessibility();

class QComboBox;

// Qt's accessibility reports the entry that was last current in a list's drop-down as focused,
// even after the drop-down has closed and the focus has moved on. A screen reader then finds two
// focused objects: the real one and a hidden list entry. This clears the drop-down's current
// entry each time it closes; the list sets it again when the drop-down next opens, so nothing the
// user sees changes.
void forgetPopupEntryOnClose(QComboBox *list);
