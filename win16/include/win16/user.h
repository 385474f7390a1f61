// USER: window classes, windows, messages, painting, dialogs, controls,
// message boxes, cursors and icons.
#pragma once

#include "win16/keys.h"
#include "win16/types.h"

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

// ---- messages -------------------------------------------------------------
inline constexpr UINT WM_NULL = 0x0000;
// lParam points at a CREATESTRUCT. The message arrives before CreateWindow returns, so a variable
// that is to receive the new handle is not set yet; a result of -1 abandons the creation.
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETREDRAW = 0x000B;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
// The update region stays pending until BeginPaint validates it, so a handler that returns without
// doing so is sent the message again and again.
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUERYENDSESSION = 0x0011;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_CTLCOLOR = 0x0019;
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_MOUSEACTIVATE = 0x0021;
inline constexpr UINT WM_GETMINMAXINFO = 0x0024;
inline constexpr UINT WM_ICONERASEBKGND = 0x0027;
inline constexpr UINT WM_NEXTDLGCTL = 0x0028;
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;
inline constexpr UINT WM_QUERYDRAGICON = 0x0037;
inline constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
inline constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
inline constexpr UINT WM_NCCREATE = 0x0081;
// Comes after WM_DESTROY and is the last message a window gets, which makes it the place to free
// state that other handlers still use.
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_NCCALCSIZE = 0x0083;
inline constexpr UINT WM_NCHITTEST = 0x0084;
inline constexpr UINT WM_NCPAINT = 0x0085;
inline constexpr UINT WM_NCACTIVATE = 0x0086;
inline constexpr UINT WM_GETDLGCODE = 0x0087;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_SYSCHAR = 0x0106;
// Returning TRUE lets the dialog manager put the focus on the control named in wParam; FALSE says
// that the procedure has set the focus itself.
inline constexpr UINT WM_INITDIALOG = 0x0110;
// In the 16-bit packing wParam is the control's id, the low word of lParam its window and the high
// word the notification code. Win32 code splits these differently and cannot be pasted in.
inline constexpr UINT WM_COMMAND = 0x0111;
// The low four bits of wParam are used by the system, so mask them before comparing with an SC_
// value: 0xF063 & 0xFFF0 gives 0xF060, SC_CLOSE.
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_PARENTNOTIFY = 0x0210;
inline constexpr UINT WM_CUT = 0x0300;
inline constexpr UINT WM_COPY = 0x0301;
inline constexpr UINT WM_PASTE = 0x0302;
inline constexpr UINT WM_CLEAR = 0x0303;
// From here on a number has a meaning per window class. EM_GETSEL and DM_GETDEFID are both 0x0400,
// so sending one to the wrong kind of window asks a different question instead of failing.
inline constexpr UINT WM_USER = 0x0400;

// WM_SIZE types
inline constexpr WPARAM SIZE_RESTORED = 0;
inline constexpr WPARAM SIZE_MINIMIZED = 1;
inline constexpr WPARAM SIZE_MAXIMIZED = 2;

// WM_SYSCOMMAND
inline constexpr WPARAM SC_MINIMIZE = 0xF020;
inline constexpr WPARAM SC_MAXIMIZE = 0xF030;
inline constexpr WPARAM SC_CLOSE = 0xF060;
inline constexpr WPARAM SC_RESTORE = 0xF120;

// WM_SETCURSOR / WM_NCHITTEST hit codes
inline constexpr INT16 HTERROR = -2;
inline constexpr INT16 HTTRANSPARENT = -1;
inline constexpr INT16 HTNOWHERE = 0;
inline constexpr INT16 HTCLIENT = 1;
inline constexpr INT16 HTCAPTION = 2;

// WM_GETDLGCODE answers
inline constexpr UINT DLGC_WANTARROWS = 0x0001;
// The answers are bits and may be combined. They tell the dialog manager which keys to leave to
// the focused control rather than use for moving between controls.
inline constexpr UINT DLGC_WANTTAB = 0x0002;
inline constexpr UINT DLGC_WANTALLKEYS = 0x0004;
inline constexpr UINT DLGC_HASSETSEL = 0x0008;
inline constexpr UINT DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr UINT DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr UINT DLGC_WANTCHARS = 0x0080;
inline constexpr UINT DLGC_STATIC = 0x0100;
inline constexpr UINT DLGC_BUTTON = 0x2000;

// Mouse key state in wParam of mouse messages
inline constexpr WPARAM MK_LBUTTON = 0x0001;
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;

// ---- window styles ----------------------------------------------------------
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_MAXIMIZE = 0x01000000;
// This is WS_BORDER and WS_DLGFRAME together (0x00800000 | 0x00400000). A window with a plain
// border has one of the two bits, so test for a caption with (style & WS_CAPTION) == WS_CAPTION.
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
// WS_GROUP and WS_TABSTOP share their bits with WS_MINIMIZEBOX and WS_MAXIMIZEBOX. Look at
// WS_CHILD first: on a control they steer keyboard movement, on a framed top-level window they add
// caption buttons.
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
// The parts add up to 0x00CF0000.
inline constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
inline constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

inline constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
inline constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x00000004;

// As a signed 16-bit number 0x8000 is -32768, far from a sensible position. The cast is needed
// because 32768 itself does not fit an INT16.
inline constexpr INT16 CW_USEDEFAULT = static_cast<INT16>(0x8000);

// class styles
inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
// Without this style the second press of a double click arrives as another WM_LBUTTONDOWN and
// WM_LBUTTONDBLCLK is not sent.
inline constexpr UINT CS_DBLCLKS = 0x0008;
inline constexpr UINT CS_SAVEBITS = 0x0800;
inline constexpr UINT CS_GLOBALCLASS = 0x4000;

// ---- dialog and control styles -----------------------------------------------
inline constexpr DWORD DS_ABSALIGN = 0x01;
inline constexpr DWORD DS_SYSMODAL = 0x02;
inline constexpr DWORD DS_LOCALEDIT = 0x20;
inline constexpr DWORD DS_SETFONT = 0x40;
inline constexpr DWORD DS_MODALFRAME = 0x80;
inline constexpr DWORD DS_NOIDLEMSG = 0x100;

// The button kinds BUTTON draws (check boxes and radio buttons it does not).
inline constexpr DWORD BS_PUSHBUTTON = 0x00;
// The kinds are numbers in the low four bits, not flags: BS_GROUPBOX (7) also has the bit of
// BS_DEFPUSHBUTTON (1) set, so compare style & 0x0F with a kind.
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x01;
inline constexpr DWORD BS_GROUPBOX = 0x07;

// Single-line edits only.
inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_PASSWORD = 0x0020;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_NOHIDESEL = 0x0100;
inline constexpr DWORD ES_READONLY = 0x0800;

inline constexpr DWORD SS_LEFT = 0x00;
// SS_LEFT to SS_LEFTNOWORDWRAP are numbers in the low five bits: SS_ICON (3) equals SS_CENTER |
// SS_RIGHT. Mask with 0x1F and compare; SS_NOPREFIX lies outside the mask and can be added to a
// kind.
inline constexpr DWORD SS_CENTER = 0x01;
inline constexpr DWORD SS_RIGHT = 0x02;
inline constexpr DWORD SS_ICON = 0x03;
inline constexpr DWORD SS_BLACKRECT = 0x04;
inline constexpr DWORD SS_GRAYRECT = 0x05;
inline constexpr DWORD SS_WHITERECT = 0x06;
inline constexpr DWORD SS_BLACKFRAME = 0x07;
inline constexpr DWORD SS_GRAYFRAME = 0x08;
inline constexpr DWORD SS_WHITEFRAME = 0x09;
inline constexpr DWORD SS_SIMPLE = 0x0B;
inline constexpr DWORD SS_LEFTNOWORDWRAP = 0x0C;
inline constexpr DWORD SS_NOPREFIX = 0x80;

// ---- control messages and notifications ------------------------------------------
inline constexpr UINT BM_GETSTATE = WM_USER + 2;
inline constexpr UINT BM_SETSTATE = WM_USER + 3;
inline constexpr UINT BM_SETSTYLE = WM_USER + 4;
// BM_GETSTATE's bits
inline constexpr UINT BST_PUSHED = 0x0004;  // drawn pressed in (BM_SETSTATE, a click in progress)
inline constexpr UINT BST_FOCUS = 0x0008;
inline constexpr UINT BN_CLICKED = 0;

// The answer packs the start into the low word and the end, one past the last selected character,
// into the high word: characters 2 to 4 give 0x00050002.
inline constexpr UINT EM_GETSEL = WM_USER + 0;
inline constexpr UINT EM_SETSEL = WM_USER + 1;
inline constexpr UINT EM_REPLACESEL = WM_USER + 18;
// Limits what the user can type; text already in the field, or put there with WM_SETTEXT, is not
// cut.
inline constexpr UINT EM_LIMITTEXT = WM_USER + 21;  // 1045
inline constexpr UINT EN_SETFOCUS = 0x0100;
inline constexpr UINT EN_KILLFOCUS = 0x0200;
// Sent after the changed text has been drawn, whereas EN_UPDATE comes before the drawing. Setting
// the field's text from the handler raises the notification again, so guard against recursion.
inline constexpr UINT EN_CHANGE = 0x0300;
inline constexpr UINT EN_UPDATE = 0x0400;
inline constexpr UINT EN_MAXTEXT = 0x0501;

inline constexpr UINT DM_GETDEFID = WM_USER + 0;
inline constexpr UINT DM_SETDEFID = WM_USER + 1;
// Stands in the high word of DM_GETDEFID's answer to show that the low word is a real id: with
// IDOK as default the answer is 0x534B0001, and without a default it is 0.
inline constexpr WORD DC_HASDEFID = 0x534B;

inline constexpr INT16 IDOK = 1;
// Escape in a dialog reaches the procedure as a WM_COMMAND with this id, even when the dialog has
// no such button.
inline constexpr INT16 IDCANCEL = 2;
inline constexpr INT16 IDABORT = 3;
inline constexpr INT16 IDRETRY = 4;
inline constexpr INT16 IDIGNORE = 5;
inline constexpr INT16 IDYES = 6;
inline constexpr INT16 IDNO = 7;

// ---- message boxes ----------------------------------------------------------------
inline constexpr UINT MB_OK = 0x0000;
// A box type has one hex digit per choice: buttons, icon, default button, modality from the low
// end. MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 is 0x0124. Compare a whole digit, since
// MB_ICONEXCLAMATION (0x30) contains the bits of MB_ICONHAND and MB_ICONQUESTION.
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_ICONHAND = 0x0010;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONASTERISK = 0x0040;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
// Which button is the default and has the focus when the box opens (the
// first when the box has fewer buttons).
inline constexpr UINT MB_DEFBUTTON1 = 0x0000;
inline constexpr UINT MB_DEFBUTTON2 = 0x0100;
inline constexpr UINT MB_DEFBUTTON3 = 0x0200;
inline constexpr UINT MB_APPLMODAL = 0x0000;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr UINT MB_TASKMODAL = 0x2000;

// ---- ShowWindow / SetWindowPos ------------------------------------------------------
inline constexpr INT16 SW_HIDE = 0;
inline constexpr INT16 SW_SHOWNORMAL = 1;
inline constexpr INT16 SW_NORMAL = 1;
inline constexpr INT16 SW_SHOWMINIMIZED = 2;
inline constexpr INT16 SW_SHOWMAXIMIZED = 3;
inline constexpr INT16 SW_MAXIMIZE = 3;
inline constexpr INT16 SW_SHOWNOACTIVATE = 4;
inline constexpr INT16 SW_SHOW = 5;
inline constexpr INT16 SW_MINIMIZE = 6;
inline constexpr INT16 SW_SHOWMINNOACTIVE = 7;
inline constexpr INT16 SW_SHOWNA = 8;
inline constexpr INT16 SW_RESTORE = 9;

// The first three flags make SetWindowPos ignore the matching arguments. All three with
// SWP_FRAMECHANGED (0x0027) leave the window in place and recalculate its frame, as needed after a
// style change.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_FRAMECHANGED = 0x0020;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;

// ---- system colours (a class brush of colour + 1 paints that colour) -------------------
inline constexpr INT16 COLOR_SCROLLBAR = 0;
// The added 1 keeps COLOR_SCROLLBAR, which is 0, from looking like a null brush; COLOR_WINDOW
// becomes HBRUSH(6).
inline constexpr INT16 COLOR_BACKGROUND = 1;
inline constexpr INT16 COLOR_ACTIVECAPTION = 2;
inline constexpr INT16 COLOR_INACTIVECAPTION = 3;
inline constexpr INT16 COLOR_MENU = 4;
inline constexpr INT16 COLOR_WINDOW = 5;
inline constexpr INT16 COLOR_WINDOWFRAME = 6;
inline constexpr INT16 COLOR_MENUTEXT = 7;
inline constexpr INT16 COLOR_WINDOWTEXT = 8;
inline constexpr INT16 COLOR_CAPTIONTEXT = 9;
inline constexpr INT16 COLOR_ACTIVEBORDER = 10;
inline constexpr INT16 COLOR_INACTIVEBORDER = 11;
inline constexpr INT16 COLOR_APPWORKSPACE = 12;
inline constexpr INT16 COLOR_HIGHLIGHT = 13;
inline constexpr INT16 COLOR_HIGHLIGHTTEXT = 14;
inline constexpr INT16 COLOR_BTNFACE = 15;
inline constexpr INT16 COLOR_BTNSHADOW = 16;
inline constexpr INT16 COLOR_GRAYTEXT = 17;
inline constexpr INT16 COLOR_BTNTEXT = 18;
inline constexpr INT16 COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr INT16 COLOR_BTNHIGHLIGHT = 20;
COLORREF GetSysColor(INT16 index);

// ---- system metrics ---------------------------------------------------------------
inline constexpr INT16 SM_CXSCREEN = 0;
inline constexpr INT16 SM_CYSCREEN = 1;
inline constexpr INT16 SM_CYCAPTION = 4;
inline constexpr INT16 SM_CXBORDER = 5;
inline constexpr INT16 SM_CYBORDER = 6;
inline constexpr INT16 SM_CXDLGFRAME = 7;
inline constexpr INT16 SM_CYDLGFRAME = 8;
inline constexpr INT16 SM_CXICON = 11;
inline constexpr INT16 SM_CYICON = 12;
inline constexpr INT16 SM_CXCURSOR = 13;
inline constexpr INT16 SM_CYCURSOR = 14;
inline constexpr INT16 SM_CXFRAME = 32;
inline constexpr INT16 SM_CYFRAME = 33;
inline constexpr INT16 SM_CXMINTRACK = 34;
inline constexpr INT16 SM_CYMINTRACK = 35;
INT16 GetSystemMetrics(INT16 index);

// ---- cursors and icons ----------------------------------------------------------
inline LPCSTR const IDC_ARROW = MAKEINTRESOURCE(32512);
// These are const and not constexpr because MAKEINTRESOURCE casts a number to a pointer, which a
// constant expression may not do.
inline LPCSTR const IDC_IBEAM = MAKEINTRESOURCE(32513);
inline LPCSTR const IDC_WAIT = MAKEINTRESOURCE(32514);
inline LPCSTR const IDC_CROSS = MAKEINTRESOURCE(32515);
inline LPCSTR const IDC_UPARROW = MAKEINTRESOURCE(32516);
inline LPCSTR const IDC_SIZE = MAKEINTRESOURCE(32640);
inline LPCSTR const IDC_ICON = MAKEINTRESOURCE(32641);
inline LPCSTR const IDC_SIZENWSE = MAKEINTRESOURCE(32642);
inline LPCSTR const IDC_SIZENESW = MAKEINTRESOURCE(32643);
inline LPCSTR const IDC_SIZEWE = MAKEINTRESOURCE(32644);
inline LPCSTR const IDC_SIZENS = MAKEINTRESOURCE(32645);
inline LPCSTR const IDI_APPLICATION = MAKEINTRESOURCE(32512);
// The icon numbers repeat the cursor numbers (32513 is also IDC_IBEAM), so the choice between
// LoadIcon and LoadCursor decides what is meant.
inline LPCSTR const IDI_HAND = MAKEINTRESOURCE(32513);
inline LPCSTR const IDI_QUESTION = MAKEINTRESOURCE(32514);
inline LPCSTR const IDI_EXCLAMATION = MAKEINTRESOURCE(32515);
inline LPCSTR const IDI_ASTERISK = MAKEINTRESOURCE(32516);

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);  // instance 0: a system cursor
HICON LoadIcon(HINSTANCE instance, LPCSTR name);      // instance 0: a system icon
HCURSOR SetCursor(HCURSOR cursor);                    // gives the previous cursor
HCURSOR GetCursor();
BOOL DestroyCursor(HCURSOR cursor);
BOOL DestroyIcon(HICON icon);
void GetCursorPos(POINT* pt);  // screen coordinates
BOOL DrawIcon(HDC hdc, INT16 x, INT16 y, HICON icon);

// ---- records ------------------------------------------------------------------
struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  INT16 cbClsExtra;
  // Extra bytes kept for each window, reached through GetWindowLong and SetWindowLong with byte
  // offsets from 0 up.
  INT16 cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  // With a null brush the background is not erased for the window, which must then cover its whole
  // client area itself.
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

// The members are CreateWindowEx's arguments in reverse order, so cy comes before cx and y before
// x. Go by the names; a positional initialiser is easily filled the wrong way round.
struct CREATESTRUCT {
  // The last argument of CreateWindowEx, the usual way to hand a window its state in time for
  // WM_CREATE.
  void* lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  INT16 cy;
  INT16 cx;
  INT16 y;
  INT16 x;
  DWORD style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  // A millisecond count that wraps around; subtract two of them as DWORDs to get a span that stays
  // right across the wrap.
  DWORD time;
  POINT pt;
};

// BeginPaint fills this in and EndPaint needs the same record back, so keep it unchanged between
// the two.
struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[16];
};

// What WM_WINDOWPOSCHANGING (which may change it) and WM_WINDOWPOSCHANGED
// point at: the window, where it goes in the z-order, its outer rectangle
// in its parent's client coordinates (the screen's for a top-level window)
// and the SWP_ flags; SWP_NOMOVE and SWP_NOSIZE are set in
// WM_WINDOWPOSCHANGED for what did not change.
struct WINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  INT16 x, y, cx, cy;
  UINT flags;
};

// WM_GETMINMAXINFO passes this already filled with defaults, so a handler changes just the members
// it cares about.
struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

// ---- classes and windows ------------------------------------------------------
BOOL RegisterClass(const WNDCLASS* wc);                                 // nonzero on success
// Serves to build a class on an existing one: fetch the record, keep its lpfnWndProc for
// CallWindowProc, then register it under a new name with a procedure of your own.
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wc);  // instance 0: system classes

// For a WS_CHILD window menuOrId is the control's id wrapped as a handle, HMENU(id), which
// GetDlgItem later looks for. The result is 0 on failure.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, INT16 x, INT16 y, INT16 width,
                    INT16 height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* createParams);
HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, INT16 x, INT16 y, INT16 width, INT16 height, HWND parent,
                  HMENU menuOrId, HINSTANCE instance, void* createParams);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

HWND GetParent(HWND hwnd);
HWND GetWindow(HWND hwnd, UINT relation);
inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);

// The window's own values have negative indexes so that they do not collide with the offsets into
// the cbWndExtra bytes.
inline constexpr INT16 GWL_WNDPROC = -4;
inline constexpr INT16 GWL_STYLE = -16;
inline constexpr INT16 GWL_EXSTYLE = -20;
LONG GetWindowLong(HWND hwnd, INT16 index);
// LONG has 32 bits, so a pointer of a 64-bit host does not fit through here.
LONG SetWindowLong(HWND hwnd, INT16 index, LONG value);
INT16 GetDlgCtrlID(HWND hwnd);
// Window procedures are pointers: these give and change one (GWL_WNDPROC).
WNDPROC GetWindowProc(HWND hwnd);
// Keep the procedure this gives back: the replacement must pass on what it does not handle,
// through CallWindowProc, or the control loses its behaviour.
WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc);

BOOL SetWindowText(HWND hwnd, LPCSTR text);
// The size counts the terminating zero, the result does not: a text of 5 characters needs a buffer
// of 6 and gives 5.
INT16 GetWindowText(HWND hwnd, LPSTR buffer, INT16 size);
INT16 GetWindowTextLength(HWND hwnd);

BOOL ShowWindow(HWND hwnd, INT16 cmd);  // gives whether it was visible
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);  // gives whether it was disabled
BOOL IsWindowEnabled(HWND hwnd);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, INT16 x, INT16 y, INT16 cx, INT16 cy, UINT flags);
BOOL MoveWindow(HWND hwnd, INT16 x, INT16 y, INT16 width, INT16 height, BOOL repaint);
void GetWindowRect(HWND hwnd, RECT* rc);  // screen coordinates, outer rectangle
// Left and top are 0, so right and bottom are the client area's width and height.
void GetClientRect(HWND hwnd, RECT* rc);
void ScreenToClient(HWND hwnd, POINT* pt);
void ClientToScreen(HWND hwnd, POINT* pt);

HWND SetFocus(HWND hwnd);  // gives the window that had the focus
HWND GetFocus();
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();
// The high bit is the sign of an INT16, so GetKeyState(VK_SHIFT) < 0 means that the key is down.
INT16 GetKeyState(INT16 vk);  // high bit: down

// ---- messages -----------------------------------------------------------------
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Returns before the message is handled, so a pointer in lParam must stay valid until then; the
// address of a local variable suits SendMessage, not this.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last);  // FALSE at WM_QUIT
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags);
inline constexpr UINT PM_NOREMOVE = 0;
inline constexpr UINT PM_REMOVE = 1;
// Turns key presses into WM_CHAR messages, so a message loop calls it before DispatchMessage.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
void PostQuitMessage(INT16 exitCode);

// ---- painting -----------------------------------------------------------------
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd);
// Pairs with GetDC; a context from BeginPaint goes back through EndPaint, and one made by the
// print dialog through DeleteDC.
INT16 ReleaseDC(HWND hwnd, HDC hdc);
void InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase);  // rc null: the whole client area
// Ask before BeginPaint, which empties the update region.
BOOL GetUpdateRect(HWND hwnd, RECT* rc, BOOL erase);
void UpdateWindow(HWND hwnd);
INT16 FillRect(HDC hdc, const RECT* rc, HBRUSH brush);
// Drawn by inverting, so a second call with the same rectangle removes it.
void DrawFocusRect(HDC hdc, const RECT* rc);

// ---- dialogs --------------------------------------------------------------------
INT16 DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
// Makes a modeless dialog: it returns at once, the program's own loop must offer messages to
// IsDialogMessage, and the dialog is closed with DestroyWindow, not EndDialog.
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
void EndDialog(HWND hdlg, INT16 result);
HWND GetDlgItem(HWND hdlg, INT16 id);
// A result of 0 can mean the number 0 or unreadable text; *translated tells them apart. With
// isSigned the bits are those of an INT16, so -5 comes back as 65531 and needs a cast.
UINT GetDlgItemInt(HWND hdlg, INT16 id, BOOL* translated, BOOL isSigned);
void SetDlgItemInt(HWND hdlg, INT16 id, UINT value, BOOL isSigned);
void SetDlgItemText(HWND hdlg, INT16 id, LPCSTR text);
LRESULT SendDlgItemMessage(HWND hdlg, INT16 id, UINT message, WPARAM wParam, LPARAM lParam);
// Nonzero means that the message has been dealt with and must not go on to TranslateMessage and
// DispatchMessage.
BOOL IsDialogMessage(HWND hdlg, MSG* msg);
HWND GetNextDlgTabItem(HWND hdlg, HWND ctl, BOOL previous);
HWND GetNextDlgGroupItem(HWND hdlg, HWND ctl, BOOL previous);
// Converts dialog units to pixels, a quarter of the average character width across and an eighth
// of its height down. With an 8 by 16 font, 40 by 14 units become 80 by 28 pixels.
void MapDialogRect(HWND hdlg, RECT* rc);
LONG GetDialogBaseUnits();

// Gives the id of the button chosen, IDOK to IDNO, or 0 when the box could not be shown.
INT16 MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
void MessageBeep(UINT type);
