// The accessible model's own records, shared by its files (accessible_*.cpp).
#pragma once

#include <string>
#include <vector>

#include "user/accessible.h"
#include "user/windows/window.h"

namespace win16::a11y {

void emit(EventKind kind, HWND hwnd, HWND parent = HWND(), std::string text = {});

// The painted record of a window of the program's classes.
struct Painted {
  bool painted = false;            // a paint finished while the model was on
  bool lines = false;              // that paint drew lines
  std::vector<PaintedText> texts;  // in reading order
};
const Painted* paintedOf(HWND hwnd);  // null when nothing was recorded
void clearPainted();                  // every window forgets what it painted
void watchPainting(bool on);          // sets or takes away GDI's output watch

// The MB_ type of a message box, or nothing.
bool alertType(HWND hwnd, UINT* type);
// The place word the program gave (code page bytes), or empty.
std::string placeOf(HWND hwnd);

// Whether a window is of one of the system's classes (BUTTON, EDIT, STATIC, the dialog class).
bool systemClass(const user::Window* w);
bool classIs(const user::Window* w, const char* name);  // case-insensitive

}  // namespace win16::a11y
