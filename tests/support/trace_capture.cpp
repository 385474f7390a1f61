/*
 * Registers itself as the trace sink, parses each line and stores the record before passing it to
 * the optional callback. The sink captures `this`, so the destructor must unset it.
 */
#include "support/trace_capture.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "trace/trace.h"

namespace support {

TraceCapture::TraceCapture(std::function<void(const json&)> onRecord) : onRecord_(std::move(onRecord)) {
  win16::trace::setSink([this](const std::string& line) {
    // The last argument turns exceptions off; a bad line comes back as a discarded value instead.
    json record = json::parse(line, nullptr, false);
    if (record.is_discarded()) {
      ADD_FAILURE() << "a trace line that is no JSON: " << line;
      return;
    }
    records_.push_back(std::move(record));
    // The callback gets a reference into records_, which a later record can invalidate when the
    // vector grows.
    if (onRecord_) onRecord_(records_.back());
  });
}

TraceCapture::~TraceCapture() { win16::trace::setSink({}); }

std::vector<json> TraceCapture::calls(std::string_view call) const {
  std::vector<json> out;
  for (const json& r : records_)
    if (r.value("call", "") == call) out.push_back(r);
  return out;
}

std::string hexColour(int r, int g, int b) {
  // Holds '#', six digits and the terminator; 255, 0, 16 gives "#ff0010".
  char s[8];
  std::snprintf(s, sizeof s, "#%02x%02x%02x", r & 0xFF, g & 0xFF, b & 0xFF);
  return s;
}

}  // namespace support
