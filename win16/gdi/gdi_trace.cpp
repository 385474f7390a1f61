/*
 * Turns a DC's current state into JSON for the trace. drawRecord passes the selected objects
 * through penJson, brushJson and fontJson, whose finished text goes into the record raw. The DC is
 * only read, so a record shows its state at the moment drawRecord runs.
 */
#include "gdi/gdi_trace.h"

#include <cstdio>
#include <cstring>

namespace win16::gdi {
namespace {

std::string colorText(COLORREF c) {
  char buf[16];
  // A COLORREF keeps red in its low byte, so 0x000000FF becomes "#ff0000". The quotes are part of
  // the text, which lets callers paste it in as a finished JSON value.
  std::snprintf(buf, sizeof buf, "\"#%02x%02x%02x\"", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  return buf;
}

const char* styleName(INT16 style) {
  switch (style) {
    case PS_SOLID:
      return "solid";
    case PS_DASH:
      return "dash";
    case PS_DOT:
      return "dot";
    case PS_DASHDOT:
      return "dashdot";
    case PS_DASHDOTDOT:
      return "dashdotdot";
    case PS_NULL:
      return "null";
    case PS_INSIDEFRAME:
      return "insideframe";
    default:
      return "unknown";
  }
}

}  // namespace

std::string penJson(const Pen* pen) {
  if (!pen) return "null";
  std::string s = "{\"style\":\"";
  s += styleName(pen->style);
  s += "\",\"width\":";
  s += std::to_string(pen->width);
  s += ",\"color\":";
  s += colorText(pen->color);
  s += '}';
  return s;
}

std::string brushJson(const Brush* brush) {
  // A missing brush and a hollow one both give null, so a reader cannot tell them apart.
  if (!brush || brush->hollow) return "null";
  return "{\"color\":" + colorText(brush->color) + "}";
}

std::string fontJson(const Font* font) {
  if (!font) return "null";
  const LOGFONT& lf = font->lf;
  std::string s = "{\"face\":";
  // strnlen stops at LF_FACESIZE, so a name that fills the array without a terminator is not read
  // past its end.
  s += trace::quote(std::string_view(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)));
  s += ",\"height\":" + std::to_string(lf.lfHeight);
  s += ",\"width\":" + std::to_string(lf.lfWidth);
  s += ",\"weight\":" + std::to_string(lf.lfWeight);
  s += std::string(",\"italic\":") + (lf.lfItalic ? "true" : "false");
  s += std::string(",\"underline\":") + (lf.lfUnderline ? "true" : "false");
  s += ",\"charset\":" + std::to_string(lf.lfCharSet);
  s += '}';
  return s;
}

trace::Record drawRecord(std::string_view call, HDC hdc, const DC& dc) {
  trace::Record r(call);
  r.num("hdc", hdc.h);
  // Only window DCs record an owner; for raster and printer DCs the key is absent.
  if (dc.type == DCType::Window) r.num("hwnd", dc.owner.h);
  r.raw("pen", penJson(dc.a.penObj));
  r.raw("brush", brushJson(dc.a.brushObj));
  r.raw("font", fontJson(dc.a.fontObj));
  r.color("textColor", dc.a.textColor);
  r.color("bkColor", dc.a.bkColor);
  r.str("bkMode", dc.a.bkMode == OPAQUE ? "opaque" : "transparent");
  r.num("align", dc.a.align);
  return r;
}

}  // namespace win16::gdi
