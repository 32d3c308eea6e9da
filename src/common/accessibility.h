#pragma once

// How Norvik's windows and lists present themselves to screen readers, where Qt's own
// description falls short. Installed once, by the first window made.
//
// - A top-level window is a window with its title, not a client area; a menu it has open is
//   one of its children, with its entries (Qt leaves popups out of the tree).
// - An editable drop-down list is named by its accessible name (the text of its label, set by
//   CalculatorWindow::nameField) and reads its text as its value; Qt on Linux would name it by
//   its current text, so that a list would be announced as "Scegli un valore" or ">89" rather
//   than as what it is for.
void installAccessibility();

class QComboBox;

// Qt's accessibility reports a list's drop-down entry that is current as focused, even while the
// drop-down is closed and the focus is elsewhere, and Qt versions differ in when they set that
// entry. So that a screen reader finds one focused object at every moment, and the drop-down
// opens on the entry the list holds: while the drop-down is closed it has no current entry, and
// as it opens it gets the list's entry.
void forgetPopupEntryOnClose(QComboBox *list);
