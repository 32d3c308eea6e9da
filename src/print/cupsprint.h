#pragma once

#include "common/printing.h"

#include <QtGlobal>

// The entries of the printing module, looked up by name when the module is loaded. Each runs on
// a thread of its own; called on the application's thread, it refuses without touching CUPS.

// Prints the page of `request` on the default printer, within the request's bounds, and says
// how it went.
extern "C" Q_DECL_EXPORT PrintOutcome
norvik_print_on_default_printer(const printing::Request &request);

// Cancels the job of a Waiting outcome within `request.handOverBy`: NotPrinted once the service
// has confirmed it, Printed when the job completed first, NotKnown otherwise.
extern "C" Q_DECL_EXPORT PrintOutcome norvik_cancel_print(const printing::Request &request,
                                                          const PrintOutcome &waiting);
