#pragma once

namespace formulas {

} // namespace formulas
