// A link label: one line of blue underlined text that opens a target
// through the shell when clicked.
#pragma once

#include <cstdint>

#include "win16.h"
#include "wndobj/wndobj.h"

class HrefWnd : public WndObj {
 public:
  HrefWnd(const char* linkText, const char* linkTarget, std::uint8_t alignRight);
  ~HrefWnd() override;

  void AdjustClass(WNDCLASS& wc) override;
  void GetCreateParams(CreateParams& cp) override;
  const char* ClassName() override;
  void HandleMessage(MsgRec& msg) override;
  void Paint(HDC hdc, PAINTSTRUCT& ps) override;

  bool HitTest(std::int16_t px, std::int16_t py) const;

  const char* text;
  const char* target;
  std::int16_t textWidth;
  std::uint8_t rightAlign;
};

HFONT CreateLinkFont();

// Made by the entry routine around the dialog; shared by the labels.
extern HCURSOR hHandCursor;
extern HFONT hLinkFont;
