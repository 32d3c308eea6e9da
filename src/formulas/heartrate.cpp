#include "formulas/heartrate.h"

namespace formulas {

} // namespace formulas
