// The nonclient frame of a window: how far its outer rectangle reaches past
// its client area, and which parts of a caption it has. Hosts use this to
// turn an outer size (the minimum track size) into a client size, and the
// headless host to draw the frame of a snapshot.
#pragma once

#include "win16/types.h"

namespace win16::user {

// The largest side of a top-level window's surface, in layer pixels (an 8K
// screen); a larger window is drawn only that far.
inline constexpr int kMaxSurfaceSide = 8192;

struct Frame {
  int left = 0, top = 0, right = 0, bottom = 0;  // outer minus client, in pixels
  int border = 0;                                // width of the frame around all four sides
  bool caption = false;                          // a caption bar of captionHeight() rows below the top border
  bool thick = false;                            // WS_THICKFRAME: a sizing frame
  bool sysMenu = false, minBox = false, maxBox = false;
  bool active = false;  // the window is the active window
};

Frame frameOf(HWND hwnd);  // all zero for a stale handle
int captionHeight();       // rows of the caption bar, its bottom line included
// The system colours a frame is drawn in, for an active or inactive window.
struct FrameColors {
  COLORREF caption = 0, captionText = 0;         // the caption bar and its text
  COLORREF border = 0;                           // a sizing frame
  COLORREF line = 0;                             // the frame's lines (COLOR_WINDOWFRAME)
  COLORREF face = 0, highlight = 0, shadow = 0;  // the caption's boxes
};
FrameColors frameColors(bool active);

}  // namespace win16::user
