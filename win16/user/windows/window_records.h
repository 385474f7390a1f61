// Records that USER's own window procedures keep for one window: a
// control's state, the dialog manager's record of a dialog, a message box's
// buttons. They hang on the window and go with it, so no table outlives a
// window or hands its record to the next window with the same handle. A
// window holds at most one record of each kind, found by its type.
#pragma once

#include <memory>
#include <typeinfo>

#include "win16/types.h"

namespace win16::user {

struct WindowRecord {
  virtual ~WindowRecord() = default;
};

// The window's record of this exact type; null when it has none or the
// handle is no window.
WindowRecord* findRecord(HWND hwnd, const std::type_info& kind);
// Gives the window `record` in place of any of the same type; null (and the
// record dropped) when the handle is no window.
WindowRecord* addRecord(HWND hwnd, std::unique_ptr<WindowRecord> record);
// Drops the window's record of this type, if it has one.
void dropRecord(HWND hwnd, const std::type_info& kind);

template <class R>
R* recordOf(HWND hwnd) {
  return static_cast<R*>(findRecord(hwnd, typeid(R)));
}

// A fresh record of type R on the window.
template <class R>
R* attachRecord(HWND hwnd) {
  return static_cast<R*>(addRecord(hwnd, std::make_unique<R>()));
}

template <class R>
void detachRecord(HWND hwnd) {
  dropRecord(hwnd, typeid(R));
}

}  // namespace win16::user
