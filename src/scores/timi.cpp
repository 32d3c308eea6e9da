#include "scores/timi.h"

namespace scores {

} // namespace scores
