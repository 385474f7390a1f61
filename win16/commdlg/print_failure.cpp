// The message box that tells the user a document did not reach its printer
// or file; PrintDlg sets it as the report of the jobs it hands out.
#include "commdlg/print_dlg.h"
#include "gdi/print_job.h"
#include "kernel/codepage.h"
#include "win16/user.h"

namespace win16::commdlg {

void reportPrintFailure(const std::string& whereUtf8, const std::string& reasonUtf8) {
  // "Документ не напечатан" (the document was not printed)
  std::string text = "\xC4\xEE\xEA\xF3\xEC\xE5\xED\xF2 \xED\xE5 \xED\xE0\xEF\xE5\xF7\xE0\xF2\xE0\xED";
  text += ":\n" + cp::fromUtf8(whereUtf8) + "\n" + cp::fromUtf8(reasonUtf8);
  // "Печать" (printing)
  MessageBox(HWND(), text.c_str(), "\xCF\xE5\xF7\xE0\xF2\xFC", MB_OK | MB_ICONHAND);
}

}  // namespace win16::commdlg
