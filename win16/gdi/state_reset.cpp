#include "gdi/state_reset.h"

#include "gdi/font_engine.h"
#include "gdi/objects.h"
#include "gdi/output_watch.h"
#include "gdi/print_job.h"

namespace win16::gdi {

// The stock objects stay, as they do in Windows. So do the font engine and
// the faces' proportions, which follow from the installed fonts alone and
// cost a fontconfig start to make again, and the screen, which the host in
// use sets as it is installed.
void resetState() {
  resetObjects();
  forgetRealizedFonts();
  setOutputWatch(nullptr);
  setPrintFailureReport(nullptr);
}

}  // namespace win16::gdi
