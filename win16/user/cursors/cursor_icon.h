// Cursors and icons inside the layer: the image behind a handle, for the
// hosts (window icons, custom cursors) and for DrawIcon.
//
// Program resources: the resource compiler registers each ICON of the .rc
// as type RT_GROUP_ICON and each CURSOR as RT_GROUP_CURSOR, under the
// resource's name or number, holding the whole .ico or .cur file. LoadIcon
// and LoadCursor take the image nearest to 32x32 (BMP-style entries of 1, 4,
// 8, 24 or 32 bits with their AND masks, or PNG entries) and scale it to
// 32x32 when it has another size.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <span>

#include "user/driver.h"
#include "win16/types.h"

namespace win16::user {

// The cursor for a host: a system shape, or Custom with its image. A stale
// handle gives the arrow.
CursorImage cursorImage(HCURSOR h);
// The ARGB32 image of an icon (or a cursor); null for a stale handle or a
// system cursor. Owned by the icon.
cairo_surface_t* iconImage(HICON h);
// Makes an icon or cursor from the bytes of an .ico or .cur file; 0 when
// the bytes hold no image that can be read.
HICON iconFromFile(std::span<const std::uint8_t> bytes, bool cursor);
int liveIconCount();  // icons and cursors made from files and not yet destroyed

void pushCursorToHost();  // the host shows the cursor of now, unless it was told it already
void resetCursors();      // every cursor and icon gone, system ones too (user/state_reset.h)

}  // namespace win16::user
