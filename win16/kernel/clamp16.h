// Win16's integers are 16 bits wide: a coordinate or size that the layer
// works out in a wider type is held to that range where it is handed back.
#pragma once

#include <algorithm>

#include "win16/types.h"

namespace win16 {

// The nearest 16-bit value: past either end, that end.
constexpr INT16 clamp16(long v) { return static_cast<INT16>(std::clamp<long>(v, -32768, 32767)); }

}  // namespace win16
