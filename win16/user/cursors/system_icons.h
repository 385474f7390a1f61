// The pictures of the system's icons (IDI_APPLICATION, IDI_HAND,
// IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK), which LoadIcon with no
// instance hands out and message boxes show.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace win16::user {

// A new 32 x 32 ARGB image of the system icon with this number (the caller
// owns it); null for a number that is no system icon.
cairo_surface_t* drawSystemIcon(std::uintptr_t id);

}  // namespace win16::user
