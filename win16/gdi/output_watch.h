// A watcher outside GDI that follows what window DCs draw: USER's accessible
// model keeps the texts a window's paint wrote (an off-screen model) and
// whether it drew lines. Nothing is watched while no watcher is set.
#pragma once

#include <string_view>

#include "win16/types.h"

namespace win16::gdi {

class OutputWatch {
 public:
  virtual ~OutputWatch() = default;
  // TextOut on a window DC: the cell it covered, in the DC's coordinates.
  virtual void textDrawn(HDC hdc, HWND owner, int left, int top, int width, int height, std::string_view bytes,
                         BYTE charset, bool underlined) = 0;
  // LineTo on a window DC.
  virtual void lineDrawn(HDC hdc, HWND owner) = 0;
};

OutputWatch* outputWatch();
void setOutputWatch(OutputWatch* watch);  // null: none

}  // namespace win16::gdi
