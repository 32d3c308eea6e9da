#include "scores/gcs.h"

namespace scores {

} // namespace scores
