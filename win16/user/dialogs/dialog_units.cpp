// Dialog units: a quarter of the average letter width and an eighth of the
// cell height of the dialog's font, as Windows measures them.
#include <cstring>

#include "gdi/screen_fonts.h"
#include "gdi/surface_dc.h"
#include "user/dialogs/dialog_manager.h"

namespace win16::dialog {
namespace {

constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// A scratch DC for measuring, deleted with the scope.
class MeasureDC {
 public:
  MeasureDC() : hdc_(gdi::createRasterDC(1, 1)) {}
  ~MeasureDC() {
    if (hdc_) DeleteDC(hdc_);
  }
  MeasureDC(const MeasureDC&) = delete;
  MeasureDC& operator=(const MeasureDC&) = delete;
  HDC get() const { return hdc_; }

 private:
  HDC hdc_;
};

}  // namespace

BaseUnits baseUnitsOf(HFONT font) {
  MeasureDC dc;
  BaseUnits b{8, 16};
  if (!dc.get()) return b;
  HGDIOBJ old = font ? SelectObject(dc.get(), font) : HGDIOBJ();
  DWORD extent = GetTextExtent(dc.get(), kLetters, 52);
  TEXTMETRIC tm{};
  if (LOWORD(extent) > 0) b.x = static_cast<INT16>((LOWORD(extent) / 26 + 1) / 2);
  if (GetTextMetrics(dc.get(), &tm) && tm.tmHeight > 0) b.y = tm.tmHeight;
  if (old) SelectObject(dc.get(), old);
  return b;
}

HFONT createTemplateFont(const std::string& face, WORD pointSize) {
  LOGFONT lf{};
  INT16 dpi = 96;
  {
    MeasureDC dc;
    if (dc.get()) {
      INT16 d = GetDeviceCaps(dc.get(), LOGPIXELSY);
      if (d > 0) dpi = d;
    }
  }
  // The size that the font has on a standard 96-dpi screen, in whole
  // pixels, scaled by the desktop's text scale: so 8 points are 11 pixels at
  // 96 dpi and 14 at 120, and the dialog grows by the scale, not by the
  // rounding of the points (8 points at 120 dpi would round down to 13).
  const INT16 standard = MulDiv(static_cast<INT16>(pointSize), 96, 72);
  lf.lfHeight = static_cast<INT16>(-MulDiv(standard, dpi, 96));
  // Dialog text of this generation of Windows is bold; the program's texts
  // are Russian, so the font asks for the Cyrillic character set.
  lf.lfWeight = FW_BOLD;
  lf.lfCharSet = RUSSIAN_CHARSET;
  lf.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
  std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  return gdi::createResolutionSizedFont(lf);
}

INT16 toPixelsX(INT16 units, BaseUnits b) { return MulDiv(units, b.x, 4); }
INT16 toPixelsY(INT16 units, BaseUnits b) { return MulDiv(units, b.y, 8); }

}  // namespace win16::dialog

using namespace win16;

void MapDialogRect(HWND hdlg, RECT* rc) {
  if (!rc) return;
  dialog::Info* info = dialog::infoOf(hdlg);
  if (!info) return;
  rc->left = dialog::toPixelsX(rc->left, info->units);
  rc->right = dialog::toPixelsX(rc->right, info->units);
  rc->top = dialog::toPixelsY(rc->top, info->units);
  rc->bottom = dialog::toPixelsY(rc->bottom, info->units);
}

LONG GetDialogBaseUnits() {
  static const dialog::BaseUnits b = dialog::baseUnitsOf(HFONT(GetStockObject(SYSTEM_FONT)));
  return static_cast<LONG>(MAKELONG(static_cast<WORD>(b.x), static_cast<WORD>(b.y)));
}
