#include "dosing/gamma.h"

namespace dosing {

} // namespace dosing
