#include "trace/trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "kernel/shown_text.h"

namespace win16::trace {
namespace {

// The file named by WIN16_TRACE. Tracing is best effort: the file is opened
// without waiting (a FIFO with no reader is refused at once), and the first
// failed write (a closed pipe, a full disk) is said once on stderr and ends
// tracing; the program runs on as if no trace had been asked for.
class TraceFile {
 public:
  TraceFile() {
    const char* path = std::getenv("WIN16_TRACE");
    if (!path || !*path) return;
    path_ = kernel::shownText(path);  // for messages
    fd_ = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0) {
      const int err = errno;
      std::fprintf(stderr, "win16: cannot open the trace file %s: %s\n", kernel::shownText(path).c_str(),
                   err == ENXIO ? "a pipe with no reader" : std::strerror(err));
      return;
    }
    // Once open, writes wait for a slow reader like any other output.
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
  }
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;
  ~TraceFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool open() const { return fd_ >= 0; }
  void writeLine(const std::string& line) {
    if (fd_ < 0) return;
    std::string_view rest = line;
    while (!rest.empty()) {
      // A closed pipe gives EPIPE here: the program's start-up keeps
      // SIGPIPE from ending it.
      const ssize_t n = ::write(fd_, rest.data(), rest.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        stop(n < 0 ? errno : EIO);
        return;
      }
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
  }

 private:
  void stop(int err) {
    std::fprintf(stderr, "win16: cannot write the trace file %s: %s; tracing stops\n", path_.c_str(),
                 std::strerror(err));
    ::close(fd_);
    fd_ = -1;
  }
  std::string path_;
  int fd_ = -1;
};

struct Channel {
  TraceFile file;
  std::function<void(const std::string&)> sink;
};

Channel& channel() {
  static Channel c;
  return c;
}

}  // namespace

bool enabled() {
  Channel& c = channel();
  return c.file.open() || c.sink;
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
  if (c.file.open()) {
    line_ += '\n';
    c.file.writeLine(line_);
    line_.pop_back();
  }
}

}  // namespace win16::trace
