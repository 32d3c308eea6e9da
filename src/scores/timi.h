#pragma once

namespace scores {

} // namespace scores
