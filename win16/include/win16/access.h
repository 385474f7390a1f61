// The layer's one extension for screen readers (no Windows 3.x call): the
// word for a window's place within its group. The layer names a field from
// the caption of the group box around it; with a place word the name reads
// "<caption>, <place>", so that the fields of one group differ by name.
#pragma once

#include "win16/types.h"

// `place` is in the program's code page, copied; null or "" takes the word
// away. FALSE for a window that does not exist.
BOOL SetAccessiblePlace(HWND hwnd, LPCSTR place);
