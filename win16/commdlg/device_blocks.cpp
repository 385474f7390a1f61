/*
 * Turns a print job into two global memory blocks. Sizes come from the job's pixel counts and
 * resolution, or from the page of a CairoPrintJob; names pass through namesOf and are converted
 * from UTF-8. Both builders allocate zeroed memory, lock it, fill it, unlock it and return the
 * handle, which then belongs to the receiver. On failure they return a null handle and leave
 * nothing allocated.
 */
#include "commdlg/device_blocks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gdi/print_job.h"
#include "kernel/codepage.h"
#include "win16/kernel.h"

namespace win16::commdlg {
namespace {

// A point is 1/72 inch and an inch is 254 tenths of a millimetre: 612 points become 2159.
INT16 tenthsOfMm(double points) { return static_cast<INT16>(std::lround(points / 72.0 * 254.0)); }

// Allows 2 mm either way, which absorbs the rounding of sizes computed from whole pixels.
bool near(INT16 a, INT16 b) { return std::abs(a - b) <= 20; }

// The DMPAPER_ kind of a sheet, by its sides in tenths of a millimetre.
INT16 paperKind(INT16 shortSide, INT16 longSide) {
  struct Kind {
    INT16 kind, shortSide, longSide;
  };
  static constexpr Kind kKinds[] = {
      {DMPAPER_A3, 2970, 4200},        {DMPAPER_A4, 2100, 2970},     {DMPAPER_A5, 1480, 2100},
      {DMPAPER_B5, 1820, 2570},        {DMPAPER_LETTER, 2159, 2794}, {DMPAPER_LEGAL, 2159, 3556},
      {DMPAPER_EXECUTIVE, 1842, 2667},
  };
  // No size lies within the tolerance of two entries, so their order does not matter; an added
  // entry must keep it so.
  for (const Kind& k : kKinds)
    if (near(shortSide, k.shortSide) && near(longSide, k.longSide)) return k.kind;
  return DMPAPER_USER;
}

gdi::PrinterNames namesOf(const gdi::PrintJob& job) {
  // A job of another class has no names to give, so its description stands for both device and
  // output.
  if (const auto* cj = dynamic_cast<const gdi::CairoPrintJob*>(&job)) return cj->names();
  return gdi::PrinterNames{"PRINTER", job.describe(), job.describe(), false};
}

}  // namespace

HGLOBAL makeDevMode(const gdi::PrintJob& job) {
  HGLOBAL h = GlobalAlloc(GHND, sizeof(DEVMODE));
  auto* dm = static_cast<DEVMODE*>(GlobalLock(h));
  if (!dm) {
    if (h) GlobalFree(h);
    return HGLOBAL();
  }
  const std::string device = cp::fromUtf8(namesOf(job).device);
  // The last byte is never written; the zeroed block supplies the terminator of a name cut short.
  std::strncpy(dm->dmDeviceName, device.c_str(), CCHDEVICENAME - 1);
  dm->dmSpecVersion = DM_SPECVERSION;
  dm->dmSize = sizeof(DEVMODE);
  dm->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES | DM_PRINTQUALITY |
                 DM_COLOR | DM_YRESOLUTION;
  double widthPt = job.horzRes() * 72.0 / job.dpiX();
  double heightPt = job.vertRes() * 72.0 / job.dpiY();
  bool landscape = widthPt > heightPt;
  gdi::JobOptions options;
  // The pixel counts cover just the printable area. A CairoPrintJob knows its whole sheet, so its
  // figures replace the estimates.
  if (const auto* cj = dynamic_cast<const gdi::CairoPrintJob*>(&job)) {
    widthPt = cj->page().paperWidthPt;
    heightPt = cj->page().paperHeightPt;
    landscape = cj->page().landscape || widthPt > heightPt;
    options = cj->options();
  }
  dm->dmOrientation = landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  // Paper width and length are those of the sheet in portrait position.
  const double shortPt = std::min(widthPt, heightPt), longPt = std::max(widthPt, heightPt);
  dm->dmPaperWidth = tenthsOfMm(shortPt);
  dm->dmPaperLength = tenthsOfMm(longPt);
  dm->dmPaperSize = paperKind(dm->dmPaperWidth, dm->dmPaperLength);
  dm->dmScale = static_cast<INT16>(std::lround(options.scalePercent));
  // The job makes the copies (the printer, or the file's pages).
  dm->dmCopies = static_cast<INT16>(options.copies);
  dm->dmPrintQuality = static_cast<INT16>(job.dpiX());
  dm->dmYResolution = static_cast<INT16>(job.dpiY());
  dm->dmColor = DMCOLOR_COLOR;
  GlobalUnlock(h);
  return h;
}

HGLOBAL makeDevNames(const gdi::PrintJob& job) {
  const gdi::PrinterNames names = namesOf(job);
  const std::string texts[3] = {cp::fromUtf8(names.driver), cp::fromUtf8(names.device), cp::fromUtf8(names.output)};
  DWORD size = sizeof(DEVNAMES);
  for (const auto& t : texts) size += static_cast<DWORD>(t.size() + 1);
  if (size > 0xFFFF) return HGLOBAL();  // offsets are 16-bit
  HGLOBAL h = GlobalAlloc(GHND, size);
  auto* base = static_cast<char*>(GlobalLock(h));
  if (!base) {
    if (h) GlobalFree(h);
    return HGLOBAL();
  }
  auto* dn = reinterpret_cast<DEVNAMES*>(base);
  WORD* offsets[3] = {&dn->wDriverOffset, &dn->wDeviceOffset, &dn->wOutputOffset};
  // The texts lie one after another behind the header, each with its terminating zero: "PDF" moves
  // the next offset on by 4.
  WORD at = sizeof(DEVNAMES);
  for (int i = 0; i < 3; ++i) {
    *offsets[i] = at;
    std::memcpy(base + at, texts[i].c_str(), texts[i].size() + 1);
    at = static_cast<WORD>(at + texts[i].size() + 1);
  }
  dn->wDefault = names.isDefault ? DN_DEFAULTPRN : 0;
  GlobalUnlock(h);
  return h;
}

}  // namespace win16::commdlg
