// Fonts for the screen when the desktop scales its text. A font's height in
// pixels is a height on the standard 96-dpi screen, and the screen realises
// it larger by the scale; a font whose maker already took its height from
// the logical resolution (a point size through LOGPIXELSY, as the dialog
// manager sizes a template's font) is made here, and is realised as asked.
#pragma once

#include "win16/gdi.h"

namespace win16::gdi {

// CreateFontIndirect for a height already at the screen's logical
// resolution.
HFONT createResolutionSizedFont(const LOGFONT& lf);

}  // namespace win16::gdi
