// Modal dialogs: DialogBoxParam runs the dialog in a loop of its own until
// EndDialog, with the owner disabled meanwhile.
#include <vector>

#include "kernel/resources.h"
#include "user/dialogs/dialog_manager.h"
#include "user/messages/message_loop.h"
#include "user/messages/messages.h"
#include "user/windows/window.h"
#include "win16/kernel.h"

namespace win16::dialog {

INT16 runModal(HWND hdlg, HWND owner) {
  Info* info = infoOf(hdlg);
  if (!info) return -1;
  // A dialog is owned by a top-level window: given a child, the child's
  // top-level window, which is then the window the dialog disables.
  if (owner) {
    if (HWND real = GetWindow(hdlg, GW_OWNER)) owner = real;
  }
  const bool disableOwner = owner && IsWindow(owner) && IsWindowEnabled(owner);
  // DS_SYSMODAL: no other window takes input while the dialog is up; here
  // that is every other top-level window of the program.
  std::vector<HWND> stopped;
  if (static_cast<DWORD>(GetWindowLong(hdlg, GWL_STYLE)) & DS_SYSMODAL) {
    for (HWND top : user::topLevels())
      if (top != hdlg && top != owner && IsWindowEnabled(top)) stopped.push_back(top);
  }
  bool destroyed = false;
  if (!info->ended) {
    if (disableOwner) EnableWindow(owner, FALSE);
    for (HWND top : stopped) EnableWindow(top, FALSE);
    user::ModalLoop modal;
    // What WM_INITDIALOG posted is handled while the dialog is still
    // hidden; it is shown when the queue first runs empty.
    bool shown = IsWindowVisible(hdlg) != 0;
    for (;;) {
      info = infoOf(hdlg);
      if (!info) {
        destroyed = true;
        break;
      }
      if (info->ended) break;
      if (!shown && user::queueEmpty()) {
        shown = true;
        ShowWindow(hdlg, SW_SHOWNORMAL);
        UpdateWindow(hdlg);
        continue;
      }
      MSG msg{};
      const user::Next got = user::nextMessage(&msg);
      if (got == user::Next::Quit) {
        // Pass the quit on to the loop outside, and end as if cancelled.
        PostQuitMessage(static_cast<INT16>(msg.wParam));
        if (Info* i = infoOf(hdlg)) i->result = IDCANCEL;
        break;
      }
      if (got == user::Next::BrokenOff) {
        if (Info* i = infoOf(hdlg); i && !i->ended) i->result = IDCANCEL;
        break;
      }
      if (!IsDialogMessage(hdlg, &msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
    }
  }
  info = infoOf(hdlg);
  // A dialog that its procedure destroyed without EndDialog gives 0.
  const INT16 result = info ? info->result : destroyed ? 0 : IDCANCEL;
  // The owner comes back before the dialog goes, so that it is the window
  // that gets activated.
  for (HWND top : stopped)
    if (IsWindow(top)) EnableWindow(top, TRUE);
  if (disableOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
  if (IsWindow(hdlg)) DestroyWindow(hdlg);
  return result;
}

}  // namespace win16::dialog

using namespace win16;

INT16 DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
  auto bytes = res::find(instance, RT_DIALOG, templateName);
  if (bytes.empty()) return -1;
  auto t = dialog::parseTemplate(bytes);
  if (!t) return -1;
  HWND hdlg = dialog::createFromTemplate(instance, *t, owner, proc, param);
  if (!hdlg) return -1;
  return dialog::runModal(hdlg, owner);
}

void EndDialog(HWND hdlg, INT16 result) {
  dialog::Info* info = dialog::infoOf(hdlg);
  if (!info) return;
  info->ended = true;
  info->result = result;
  // The modal loop notices `ended` once the current message returns, and
  // only then destroys the dialog. A null message wakes a loop that waits.
  PostMessage(hdlg, WM_NULL, 0, 0);
}
