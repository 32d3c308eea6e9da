#include "dosing/drops.h"

namespace dosing {

} // namespace dosing
