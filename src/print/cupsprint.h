#pragma once

#include "common/printing.h"

#include <QtGlobal>

// The entry of the printing module, looked up by name when the module is loaded: prints the
// page of `request` on the default printer, within the request's bounds, and says how it went.
// Runs on a thread of its own, never on the user interface's.
extern "C" Q_DECL_EXPORT PrintOutcome
norvik_print_on_default_printer(const printing::Request &request);
