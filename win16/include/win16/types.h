// Basic types of the 16-bit API: integer widths, handles, records.
//
// Integers have their 16-bit sizes: WORD, UINT, WPARAM and BOOL are 16 bits,
// DWORD and LONG 32. The one deliberate change: LPARAM and LRESULT are
// pointer-sized so that a message can carry a pointer on a 64-bit host;
// LOWORD and HIWORD keep their meaning on them.
#pragma once

#include <cstddef>
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint16_t;
using INT16 = std::int16_t;
using LONG = std::int32_t;
using BOOL = std::int16_t;
using WPARAM = std::uint16_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = DWORD;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;

// Macros, as GLib defines them too (both guard against a second definition).
#ifndef FALSE
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif

// A handle is a 16-bit value with a type of its own per kind, so that a pen
// cannot be passed where a window is wanted. 0 is the null handle.
template <class Tag>
struct Handle16 {
  WORD h = 0;
  constexpr Handle16() = default;
  constexpr Handle16(std::nullptr_t) {}
  constexpr explicit Handle16(WORD v) : h(v) {}
  constexpr explicit operator bool() const { return h != 0; }
  constexpr explicit operator WORD() const { return h; }
  friend constexpr bool operator==(Handle16, Handle16) = default;
};

struct HWND_tag;
struct HDC_tag;
struct HGDIOBJ_tag;
struct HPEN_tag;
struct HBRUSH_tag;
struct HFONT_tag;
struct HRGN_tag;
struct HICON_tag;
struct HINSTANCE_tag;
struct HLOCAL_tag;
struct HGLOBAL_tag;
struct HMENU_tag;

using HWND = Handle16<HWND_tag>;
using HDC = Handle16<HDC_tag>;
using HPEN = Handle16<HPEN_tag>;
using HBRUSH = Handle16<HBRUSH_tag>;
using HFONT = Handle16<HFONT_tag>;
using HRGN = Handle16<HRGN_tag>;
using HICON = Handle16<HICON_tag>;
using HCURSOR = HICON;  // cursors and icons share one handle kind, as on Win16
using HINSTANCE = Handle16<HINSTANCE_tag>;
using HLOCAL = Handle16<HLOCAL_tag>;
using HGLOBAL = Handle16<HGLOBAL_tag>;
using HMENU = Handle16<HMENU_tag>;

// Any GDI object. Pens, brushes, fonts and regions convert to it implicitly;
// back with an explicit constructor, as a cast would do in C:
// HPEN old = HPEN(SelectObject(hdc, pen)).
struct HGDIOBJ : Handle16<HGDIOBJ_tag> {
  using Handle16::Handle16;
  constexpr HGDIOBJ(Handle16<HGDIOBJ_tag> o) : Handle16(o) {}
  constexpr HGDIOBJ(HPEN o) : Handle16(o.h) {}
  constexpr HGDIOBJ(HBRUSH o) : Handle16(o.h) {}
  constexpr HGDIOBJ(HFONT o) : Handle16(o.h) {}
  constexpr HGDIOBJ(HRGN o) : Handle16(o.h) {}
  constexpr explicit operator HPEN() const { return HPEN(h); }
  constexpr explicit operator HBRUSH() const { return HBRUSH(h); }
  constexpr explicit operator HFONT() const { return HFONT(h); }
  constexpr explicit operator HRGN() const { return HRGN(h); }
};

struct POINT {
  INT16 x;
  INT16 y;
};

struct RECT {
  INT16 left;
  INT16 top;
  INT16 right;
  INT16 bottom;
};

constexpr WORD LOWORD(std::intptr_t v) { return static_cast<WORD>(static_cast<std::uintptr_t>(v) & 0xFFFF); }
constexpr WORD HIWORD(std::intptr_t v) { return static_cast<WORD>((static_cast<std::uintptr_t>(v) >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(WORD v) { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE HIBYTE(WORD v) { return static_cast<BYTE>(v >> 8); }
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16); }
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// A resource named by number travels in a name pointer whose high bits are 0.
inline LPCSTR MAKEINTRESOURCE(WORD id) { return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id)); }
inline bool IS_INTRESOURCE(LPCSTR p) { return (reinterpret_cast<std::uintptr_t>(p) >> 16) == 0; }
