// Trace records of drawing calls: the call, the DC, its arguments and the
// pen, brush, font, colours and alignment in effect. Callers test
// trace::enabled() before they build one.
#pragma once

#include <string_view>

#include "gdi/objects.h"
#include "trace/trace.h"

namespace win16::gdi {

// A record for a drawing call on this DC, with the DC's state already in it;
// the caller adds the arguments and emits it.
trace::Record drawRecord(std::string_view call, HDC hdc, const DC& dc);

// JSON values of the objects, as the records spell them.
std::string penJson(const Pen* pen);
std::string brushJson(const Brush* brush);  // null for a hollow brush
std::string fontJson(const Font* font);

}  // namespace win16::gdi
