// The message box that tells the user a document did not reach its printer
// or file; PrintDlg sets it as the report of the jobs it hands out.
#include "commdlg/print_dlg.h"
#include "gdi/print_job.h"
#include "kernel/codepage.h"
#include "kernel/layer_texts.h"
#include "win16/user.h"

namespace win16::commdlg {

void reportPrintFailure(const std::string& whereUtf8, const std::string& reasonUtf8) {
  std::string text = kernel::layerText1251(kernel::LayerText::NotPrinted);
  text += ":\n" + cp::fromUtf8(whereUtf8) + "\n" + cp::fromUtf8(reasonUtf8);
  MessageBox(HWND(), text.c_str(), kernel::layerText1251(kernel::LayerText::PrintingCaption), MB_OK | MB_ICONHAND);
}

}  // namespace win16::commdlg
