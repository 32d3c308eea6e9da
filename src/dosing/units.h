#pragma once

namespace dosing {

} // namespace dosing
