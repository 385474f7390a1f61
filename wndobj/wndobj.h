// Window objects: every window of the program's own classes belongs to an
// object derived from WndObj; WNDOBJPROC routes each message to it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win16.h"

// The record of one message on its way to HandleMessage or HandleCommand.
// lParam and result are as wide as the layer's LPARAM and LRESULT, so that
// a message that carries a pointer (WM_NCCREATE, WM_GETTEXT, ...) reaches
// DefWindowProc intact; their low 32 bits are the message's 32-bit values.
struct MsgRec {
  std::uint16_t message;
  std::uint16_t wParam;
  LPARAM lParam;
  LRESULT result;
};

// Filled by GetCreateParams just before the window is made.
struct CreateParams {
  std::uint32_t style;
  std::uint32_t exStyle;
  const char* title;
};

inline constexpr std::uint8_t WO_HEAP = 1;
inline constexpr std::uint8_t WO_HASWINDOW = 2;
inline constexpr std::uint8_t WO_DESTROYED = 64;

class WndObj {
 public:
  explicit WndObj(WndObj* parent);

  // The eight operations, in slot order.
  virtual void AdjustClass(WNDCLASS& wc);
  virtual void GetCreateParams(CreateParams& cp) = 0;
  virtual const char* ClassName() = 0;
  virtual void HandleMessage(MsgRec& msg);
  virtual void HandleCommand(MsgRec& msg);
  virtual void Paint(HDC hdc, PAINTSTRUCT& ps);
  virtual ~WndObj();
  virtual bool CanClose();

  // Allocation on the local heap; a null block makes the new-expression
  // yield null without running a constructor (hence noexcept).
  static void* operator new(std::size_t size) noexcept;
  static void operator delete(void* block) noexcept;

  WndObj* Create(HWND parentWnd);
  void Destroy();
  void Close();
  bool Register();
  void CreateChildren();
  void SetFlags(std::uint8_t mask);
  void ClearFlags(std::uint8_t mask);
  bool HasFlags(std::uint8_t mask) const;
  WndObj* NextSibling() const;

  static WndObj* FindByHandle(HWND hwnd);
  static void FillDefaultClass(WNDCLASS& wc, const char* className);
  static WndObj* GetMainObj();

  std::uint8_t flags;
  WndObj* firstChild;
  WndObj* nextSibling;
  WndObj* nextObj;
  WndObj* parent;
  HWND hwnd;
  std::int16_t x;
  std::int16_t y;
  std::int16_t width;
  std::int16_t height;
};

void* ObjAlloc(std::size_t size);
void ObjFree(void* block);

LRESULT WNDOBJPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

extern WndObj* ObjListHead;
extern void* LastAlloc;
extern WndObj* CreatingObj;
extern WndObj* MainObj;
extern std::uint8_t CacheCount;
extern HWND CacheHwnd[10];
extern WndObj* CacheObj[10];
extern HWND LastHwnd;
extern WndObj* LastObj;
