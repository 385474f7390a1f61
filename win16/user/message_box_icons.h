// The pictures of the message box icons (information, exclamation, stop,
// question), 32 x 32 ARGB images drawn once and kept for the process.
#pragma once

#include <cairo.h>

#include "win16/types.h"

namespace win16::dialog {

// The icon for the MB_ICON... bits of a message box style; null for none.
cairo_surface_t* messageBoxIcon(UINT style);

}  // namespace win16::dialog
