// Making a dialog from its template: the window (its template size is the
// client size), the controls in template order, WM_SETFONT, WM_INITDIALOG
// and the first focus. CreateDialogParam and the dialogs' records.
#include "kernel/resources.h"
#include "user/controls/control_state.h"
#include "user/dialogs/dialog_manager.h"
#include "user/windows/window.h"
#include "win16/kernel.h"

namespace win16::dialog {
namespace {

// The first tab stop, as WM_INITDIALOG's wParam and the first focus.
HWND firstTabStop(HWND hdlg) { return GetNextDlgTabItem(hdlg, HWND(), FALSE); }

}  // namespace

Info::~Info() {
  if (ownsFont && font) DeleteObject(font);
}

Info* infoOf(HWND hdlg) {
  if (!hdlg || !IsWindow(hdlg)) return nullptr;
  return user::recordOf<Info>(hdlg);
}

// Only for a window just made: the handle is good.
Info& attach(HWND hdlg) { return *user::attachRecord<Info>(hdlg); }

void detach(HWND hdlg) { user::detachRecord<Info>(hdlg); }

HWND dialogOf(HWND control) {
  HWND parent = GetParent(control);
  return infoOf(parent) ? parent : HWND();
}

HWND createFromTemplate(HINSTANCE instance, const Template& t, HWND owner, DLGPROC proc, LPARAM param) {
  user::ensureStarted();
  HFONT font;
  bool ownsFont = false;
  if (t.hasFont) {
    font = createTemplateFont(t.face, t.pointSize);
    ownsFont = static_cast<bool>(font);
  }
  const BaseUnits units = font ? baseUnitsOf(font) : [] {
    LONG b = GetDialogBaseUnits();
    return BaseUnits{static_cast<INT16>(LOWORD(b)), static_cast<INT16>(HIWORD(b))};
  }();
  auto px = [&](INT16 v, bool horizontal) {
    return t.inPixels ? v : (horizontal ? toPixelsX(v, units) : toPixelsY(v, units));
  };

  // The template gives the client area; the window grows by its frame. A
  // position is relative to the owner's client area (DS_ABSALIGN: the screen).
  DWORD style = t.style & ~WS_VISIBLE;
  const DWORD exStyle = (t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
  const user::Insets in = user::insetsFor(style, exStyle, (style & WS_CHILD) != 0);
  POINT origin{0, 0};
  if (owner && !(t.style & DS_ABSALIGN) && !(style & WS_CHILD)) ClientToScreen(owner, &origin);
  const int x = origin.x + px(t.x, true) - in.left;
  const int y = origin.y + px(t.y, false) - in.top;
  const int cx = px(t.cx, true) + in.left + in.right;
  const int cy = px(t.cy, false) + in.top + in.bottom;
  LPCSTR cls = t.className.empty() ? "#32770" : t.className.c_str();
  HWND hdlg = CreateWindowEx(exStyle, cls, t.caption.c_str(), style, static_cast<INT16>(x), static_cast<INT16>(y),
                             static_cast<INT16>(cx), static_cast<INT16>(cy), owner, HMENU(), instance, nullptr);
  if (!hdlg) {
    if (ownsFont) DeleteObject(font);
    return HWND();
  }
  Info& info = attach(hdlg);
  info.proc = proc;
  info.font = font;
  info.ownsFont = ownsFont;
  info.units = units;
  if (font) SendMessage(hdlg, WM_SETFONT, static_cast<WPARAM>(font.h), 0);

  bool haveDefault = false;
  for (const ItemTemplate& it : t.items) {
    std::string ordinalText;
    LPCSTR text = it.text.c_str();
    if (it.textIsOrdinal) text = MAKEINTRESOURCE(it.ordinal);
    HWND ctl = CreateWindowEx(0, it.className.c_str(), text, it.style | WS_CHILD, px(it.x, true), px(it.y, false),
                              px(it.cx, true), px(it.cy, false), hdlg, HMENU(it.id), instance, nullptr);
    if (!ctl) {
      // A control that cannot be made fails the whole dialog.
      DestroyWindow(hdlg);
      return HWND();
    }
    if (font) SendMessage(ctl, WM_SETFONT, static_cast<WPARAM>(font.h), 0);
    if (!haveDefault && it.className == "BUTTON" && (it.style & user::kControlTypeMask) == BS_DEFPUSHBUTTON) {
      info.defId = it.id;
      haveDefault = true;
    }
  }

  HWND first = firstTabStop(hdlg);
  const BOOL setFocus = static_cast<BOOL>(SendMessage(hdlg, WM_INITDIALOG, static_cast<WPARAM>(first.h), param) != 0);
  if (!IsWindow(hdlg)) return HWND();
  Info* after = infoOf(hdlg);
  if (setFocus && after && !after->ended) {
    // The procedure may have destroyed the control it was offered. With no
    // tab stop at all, the first control that can take the focus has it.
    HWND target = IsWindow(first) && GetParent(first) == hdlg ? first : firstTabStop(hdlg);
    if (!target) target = GetNextDlgGroupItem(hdlg, HWND(), FALSE);
    if (target) focusControl(hdlg, target);
    after->lastFocus = target;
  } else if (after) {
    // FALSE: the procedure placed the focus itself; activation keeps it there.
    HWND focus = GetFocus();
    if (focus && GetParent(focus) == hdlg) after->lastFocus = focus;
  }
  return hdlg;
}

void focusControl(HWND hdlg, HWND control) {
  if (!control) return;
  if (Info* info = infoOf(hdlg)) info->lastFocus = control;
  const LRESULT code = SendMessage(control, WM_GETDLGCODE, 0, 0);
  SetFocus(control);
  if (code & DLGC_HASSETSEL) SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

}  // namespace win16::dialog

using namespace win16;

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
  auto bytes = res::find(instance, RT_DIALOG, templateName);
  if (bytes.empty()) return HWND();
  auto t = dialog::parseTemplate(bytes);
  if (!t) return HWND();
  HWND hdlg = dialog::createFromTemplate(instance, *t, owner, proc, param);
  if (hdlg && (t->style & WS_VISIBLE)) {
    ShowWindow(hdlg, SW_SHOWNORMAL);
    UpdateWindow(hdlg);
  }
  return hdlg;
}
