#include "dosing/units.h"

namespace dosing {

} // namespace dosing
