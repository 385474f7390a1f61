// The global memory blocks that PrintDlg hands back about the chosen
// printer: DEVMODE (paper, orientation, resolution) and DEVNAMES.
#pragma once

#include "host/host.h"
#include "win16/commdlg.h"

namespace win16::commdlg {

// GlobalAlloc'ed blocks describing `job`; 0 when memory ran out.
HGLOBAL makeDevMode(const host::PrintJob& job);
HGLOBAL makeDevNames(const host::PrintJob& job);

}  // namespace win16::commdlg
