// The global memory blocks that PrintDlg hands back about the chosen
// printer: DEVMODE (paper, orientation, resolution) and DEVNAMES.
#pragma once

#include "gdi/device.h"
#include "win16/commdlg.h"
#include "win16/types.h"

namespace win16::commdlg {

// GlobalAlloc'ed blocks describing `job`; 0 when memory ran out.
HGLOBAL makeDevMode(const gdi::PrintJob& job);
HGLOBAL makeDevNames(const gdi::PrintJob& job);

}  // namespace win16::commdlg
