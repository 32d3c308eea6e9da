#include "formulas/qtc.h"

namespace formulas {

} // namespace formulas
