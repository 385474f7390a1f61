// The trace channel: with WIN16_TRACE=FILE set, the layer writes one JSON
// object a line (JSON Lines) for every GDI drawing call, every window
// created, resized or destroyed, and every message box, beep and shell open.
// Tests can also attach a sink of their own and read the lines directly.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace win16::trace {

// True when a file or a sink is attached; callers test it before they build
// a record, so that tracing costs nothing when it is off.
bool enabled();

// Attaches a sink that receives every line (without the newline); an empty
// function detaches it. The file named by WIN16_TRACE, if any, still gets them.
void setSink(std::function<void(const std::string&)> sink);

// Builds one JSON object: Record("LineTo").num("hdc", 3).num("x", 10)...emit().
class Record {
 public:
  explicit Record(std::string_view kind);
  Record& num(std::string_view key, std::int64_t value);
  Record& boolean(std::string_view key, bool value);
  Record& str(std::string_view key, std::string_view utf8);     // escaped as JSON
  Record& raw(std::string_view key, std::string_view json);     // an already-made JSON value
  Record& color(std::string_view key, std::uint32_t colorref);  // "#rrggbb"
  void emit();
  const std::string& text() const { return line_; }

 private:
  std::string line_;
};

// Escapes a UTF-8 string as a JSON string literal, quotes included.
std::string quote(std::string_view s);

}  // namespace win16::trace
