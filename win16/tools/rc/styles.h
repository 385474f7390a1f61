// The symbolic constants a resource script may use in numbers: window,
// dialog and control styles and the common ids, with their documented values.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rc {

std::optional<std::uint32_t> lookupConstant(std::string_view name);

}  // namespace rc
