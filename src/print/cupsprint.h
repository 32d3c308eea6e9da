#pragma once

#include "common/printing.h"

#include <QtGlobal>

// The entry of the printing module, looked up by name when the module is loaded: prints
// `image` on one page of the default printer, at its size on screen.
extern "C" Q_DECL_EXPORT PrintOutcome norvik_print_on_default_printer(const QPixmap &image);
