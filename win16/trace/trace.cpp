#include "trace/trace.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace win16::trace {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};

struct Channel {
  std::unique_ptr<std::FILE, FileCloser> file;
  std::function<void(const std::string&)> sink;
  Channel() {
    if (const char* path = std::getenv("WIN16_TRACE"); path && *path) {
      file.reset(std::fopen(path, "w"));
      if (!file) std::fprintf(stderr, "win16: cannot open trace file %s\n", path);
    }
  }
};

Channel& channel() {
  static Channel c;
  return c;
}

}  // namespace

bool enabled() {
  Channel& c = channel();
  return c.file || c.sink;
}

void setSink(std::function<void(const std::string&)> sink) { channel().sink = std::move(sink); }

std::string quote(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out.push_back('"');
  for (unsigned char ch : s) {
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (ch < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", ch);
          out += buf;
        } else {
          out.push_back(static_cast<char>(ch));
        }
    }
  }
  out.push_back('"');
  return out;
}

Record::Record(std::string_view kind) {
  line_.reserve(160);
  line_ = "{\"call\":";
  line_ += quote(kind);
}

Record& Record::num(std::string_view key, std::int64_t value) {
  line_ += ',';
  line_ += quote(key);
  line_ += ':';
  line_ += std::to_string(value);
  return *this;
}

Record& Record::real(std::string_view key, double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", value);
  return raw(key, buf);
}

Record& Record::boolean(std::string_view key, bool value) { return raw(key, value ? "true" : "false"); }

Record& Record::str(std::string_view key, std::string_view utf8) { return raw(key, quote(utf8)); }

Record& Record::raw(std::string_view key, std::string_view json) {
  line_ += ',';
  line_ += quote(key);
  line_ += ':';
  line_ += json;
  return *this;
}

Record& Record::color(std::string_view key, std::uint32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "\"#%02x%02x%02x\"", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  return raw(key, buf);
}

void Record::emit() {
  line_ += '}';
  Channel& c = channel();
  if (c.sink) c.sink(line_);
  if (c.file) {
    std::fwrite(line_.data(), 1, line_.size(), c.file.get());
    std::fputc('\n', c.file.get());
    std::fflush(c.file.get());
  }
}

}  // namespace win16::trace
