// How a compiled resource script hands its resources to the layer: the
// resource compiler (win16rc) writes C++ that calls this from a static
// initialiser, once per resource.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win16/types.h"

namespace win16::res {

// Registers a resource; `name` is a string or MAKEINTRESOURCE(number);
// `type` likewise (RT_DIALOG, RT_ICON... or a string). The bytes must be
// static.
void add(LPCSTR type, LPCSTR name, const std::uint8_t* data, std::size_t size);

}  // namespace win16::res
