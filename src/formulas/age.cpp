#include "formulas/age.h"

namespace formulas {

} // namespace formulas
