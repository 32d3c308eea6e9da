#include "formulas/bmi.h"

namespace formulas {

} // namespace formulas
