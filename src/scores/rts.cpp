#include "scores/rts.h"

namespace scores {

} // namespace scores
