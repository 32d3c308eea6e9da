#pragma once

class QComboBox;

// Qt's accessibility reports the entry that was last current in a list's drop-down as focused,
// even after the drop-down has closed and the focus has moved on. A screen reader, or anything
// else reading the accessible tree, then finds two focused objects: the real one and a hidden
// list entry. This clears the drop-down's current entry each time it closes; the list sets it
// again when the drop-down next opens, so nothing the user sees changes.
void forgetPopupEntryOnClose(QComboBox *list);
