// The entry routine and the run of the main dialog.
#include "app/birth_date.h"
#include "app/main_dialog.h"
#include "link/href_wnd.h"
#include "win16.h"

namespace {

constexpr WORD kHandCursorId = 1001;
const char kDialogName[] = "BIODLG";
// "Ошибка в zeph"
const char kRunErrorCaption[] = "\xCE\xF8\xE8\xE1\xEA\xE0 \xE2 zeph";

}  // namespace

void RunMainDialog(HWND owner, CalDate& birth) {
  hHandCursor = LoadCursor(hAppInstance, MAKEINTRESOURCE(kHandCursorId));
  hLinkFont = CreateLinkFont();

  const INT16 result = DialogBoxParam(hAppInstance, kDialogName, owner, MainDlgProc, reinterpret_cast<LPARAM>(&birth));
  if (result == -1) MessageBox(HWND(), "DialogBoxParam", kRunErrorCaption, MB_OK);

  // The labels that shared them are gone with the dialog.
  DeleteObject(hLinkFont);
  DestroyCursor(hHandCursor);
  hLinkFont = HFONT();
  hHandCursor = HCURSOR();
}

INT16 WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, INT16 showCmd) {
  (void)previous;  // a second copy runs its own dialog like the first
  (void)showCmd;   // the dialog shows as its template says
  hAppInstance = instance;
  CalDate birth = kDefaultBirthDate;
  ReadBirthDate(commandLine != nullptr ? commandLine : "", birth);
  RunMainDialog(HWND(), birth);
  return 0;
}
