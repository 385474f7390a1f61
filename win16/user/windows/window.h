// USER's own records of classes and windows and the window table, with the
// windows' geometry and positions: what every room of USER works on.
// Nothing outside win16/user/ includes this: the hosts see USER through
// input.h, nonclient.h, inspect.h, accessible.h and driver.h.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "user/windows/window_records.h"
#include "win16/user.h"

namespace win16::user {

struct WndClass {
  std::string name;
  WNDCLASS wc{};  // lpszClassName points at `name`; lpszMenuName is dropped
  bool system = false;
  std::vector<BYTE> extra;  // cbClsExtra bytes
  int windows = 0;          // live windows of this class
};

// The nonclient insets of a window: outer rectangle minus client rectangle.
struct Insets {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// A top-level window's client-area surface and the DCs drawing on it.
struct TopSurface {
  cairo_surface_t* surface = nullptr;
  int width = 0, height = 0;
  double scale = 1.0;
  ~TopSurface();
};

// One cairo region in client coordinates; empty when nothing needs paint.
struct Region {
  cairo_region_t* r;
  Region();
  ~Region();
  Region(const Region&) = delete;
  Region& operator=(const Region&) = delete;
  bool empty() const;
  void clear();
  void add(int l, int t, int r, int b);
  RECT box() const;
};

// A window DC given out and not yet released. Paint DCs clip to the
// rectangle of their BeginPaint; window DCs cover the whole window.
struct DcEntry {
  HDC hdc;
  bool paint = false;
  bool outer = false;
  RECT paintRect{};  // client coordinates
  RECT clip{};       // surface coordinates, as last given to the DC
};

struct Window {
  HWND hwnd;
  std::shared_ptr<WndClass> cls;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent;                 // children only
  HWND owner;                  // top-level windows only
  std::vector<HWND> children;  // z-order, topmost (first made) first
  HINSTANCE instance;
  WORD id = 0;              // children: the control id (hMenu of CreateWindow)
  std::string text;         // bytes, as the program gave them
  std::vector<BYTE> extra;  // cbWndExtra bytes

  RECT rect{};        // outer rectangle: parent client coordinates, or screen
  Insets nc;          // outer minus client
  RECT normalRect{};  // the rectangle before minimising or maximising
  bool iconic = false;
  bool zoomed = false;
  bool sizeSent = false;  // WM_SIZE/WM_MOVE went out once (a child's at creation, a top-level's at its first show)
  bool destroying = false;
  bool made = false;   // CreateWindowEx got past WM_CREATE (a refused window is not announced as going)
  bool redraw = true;  // WM_SETREDRAW

  Region update;
  bool erase = false;
  bool ncDirty = false;
  unsigned paintCount = 0;  // BeginPaint calls, to spot ignored WM_PAINTs

  std::vector<DcEntry> dcs;
  std::unique_ptr<TopSurface> top;                     // top-level windows
  std::vector<std::unique_ptr<WindowRecord>> records;  // window_records.h

  bool isChild() const { return (style & WS_CHILD) != 0; }
  int clientWidth() const { return std::max(0, rect.right - rect.left - nc.left - nc.right); }
  int clientHeight() const { return std::max(0, rect.bottom - rect.top - nc.top - nc.bottom); }
};

// ---- the tables -------------------------------------------------------------
void ensureStarted();     // system classes and the desktop window
Window* find(HWND hwnd);  // null for 0, a stale or a foreign handle
HWND newHandle(std::unique_ptr<Window> w);
void freeHandle(HWND hwnd);
// Takes a window out of its parent or the top-level list, the queue and the
// host, releases its DCs and frees its handle: the last step of its end.
void releaseWindow(Window* w);
const std::vector<HWND>& topLevels();  // creation order
void addTopLevel(HWND hwnd);
void removeTopLevel(HWND hwnd);
HWND desktopHandle();

void addSystemClass(const WNDCLASS& wc);
std::shared_ptr<WndClass> findClass(LPCSTR name, HINSTANCE instance);
std::string atomName(LPCSTR name);  // a string, or "#n" for MAKEINTRESOURCE(n)

// ---- geometry -----------------------------------------------------------------
Window* topOf(Window* w);  // the top-level window of w's tree (w itself for one)
// Where w's client area starts in its top-level window's client (surface) coordinates.
POINT clientOriginInTop(const Window* w);
// Where w's client area starts on the screen.
POINT clientOriginOnScreen(const Window* w);
// The part of w's client area (or, with outer, its whole window) that its
// ancestors leave visible, in surface coordinates; may be empty.
RECT visibleClip(const Window* w, bool outer = false);
bool visibleTree(const Window* w);  // WS_VISIBLE on w and every ancestor
Insets insetsFor(DWORD style, DWORD exStyle, bool child);
void recalcInsets(Window* w);  // WM_NCCALCSIZE

// ---- showing and sizing -------------------------------------------------------------
bool& hostDriven();  // set while a host event is applied (no echo back to the host)
// WINDOWPOS flags of WM_WINDOWPOSCHANGED for the client area: it kept its
// place, or its size (DefWindowProc sends no WM_MOVE, no WM_SIZE).
inline constexpr UINT kSwpNoClientSize = 0x0800;
inline constexpr UINT kSwpNoClientMove = 0x1000;
// The one place where a window's rectangle, z-order and visibility change
// (SetWindowPos). stateChange: it is being minimised or restored from the
// icon (WM_SIZE goes out whatever the size; the host did that itself).
bool setWindowPos(Window* w, HWND insertAfter, int x, int y, int cx, int cy, UINT flags, bool stateChange = false);
void windowPosChanged(HWND hwnd, const WINDOWPOS& wp);  // DefWindowProc's WM_WINDOWPOSCHANGED
void sendSizeMove(Window* w);                           // WM_SIZE and WM_MOVE with what the window is now
POINT clientOrigin(const Window* w);                    // in the parent's client area, or on the screen
// Minimising, maximising and restoring, with the SWP_ flags of the show
// they are part of.
void setIconic(Window* w, bool iconic, UINT flags = SWP_NOACTIVATE);
void setZoomed(Window* w, bool zoomed, UINT flags = SWP_NOACTIVATE);
bool showWindow(Window* w, INT16 cmd);
void fillMinMax(Window* w, MINMAXINFO* mmi);

// WM_PARENTNOTIFY(event) to a child's parent as it is made (WM_CREATE) or
// destroyed (WM_DESTROY): wParam the event, lParam MAKELPARAM(child, id);
// nothing for a child with WS_EX_NOPARENTNOTIFY.
void notifyParent(Window* w, UINT event);
// ---- trace ------------------------------------------------------------------------
void traceWindow(const char* kind, const Window* w);

// ---- resets (user/state_reset.h), each of its own file's state ----------------------
void resetWindowTable();  // handles from the first again; no desktop until ensureStarted
void resetClasses();      // system classes too: ensureStarted registers them again
void resetCascade();      // default positions start from the first again

}  // namespace win16::user
