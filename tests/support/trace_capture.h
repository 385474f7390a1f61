// The layer's trace, caught in a test: for the capture's lifetime every
// record goes to it, parsed, instead of to a file; at its end tracing is off
// again.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace support {

using nlohmann::json;

class TraceCapture {
 public:
  // `onRecord`, when given, sees each record as it is made (while the call
  // that made it is still running).
  explicit TraceCapture(std::function<void(const json&)> onRecord = {});
  ~TraceCapture();
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  const std::vector<json>& records() const { return records_; }
  // The records of one call ("TextOut", "MessageBox"...), in order.
  std::vector<json> calls(std::string_view call) const;
  void clear() { records_.clear(); }

 private:
  std::function<void(const json&)> onRecord_;
  std::vector<json> records_;
};

// A colour as the trace spells it: "#rrggbb".
std::string hexColour(int r, int g, int b);

}  // namespace support
