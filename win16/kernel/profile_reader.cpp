// A reader of our own for profile files: it only ever reads, takes whatever
// bytes it finds (binary data, NUL bytes, lines of any length) without
// failing, and holds at most one capped line in memory. A general INI
// library would either load the whole file or reject odd lines; what the
// layer needs is exactly the lookup Windows does and nothing else.
#include "kernel/profile_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string_view>

namespace win16::kernel {
namespace {

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Gives the file's lines one by one, each cut to kProfileLineCap bytes,
// without the line end: "\n", "\r\n" or a lone "\r" (as old editors wrote).
class LineStream {
 public:
  explicit LineStream(int fd) : fd_(fd) {}

  bool next(std::string& line) {
    line.clear();
    bool any = false;
    for (;;) {
      if (pos_ == len_ && !fill()) return any;
      const char c = buf_[pos_++];
      if (afterCr_) {
        afterCr_ = false;
        if (c == '\n') continue;  // the "\n" of a "\r\n"
      }
      any = true;
      if (c == '\n') break;
      if (c == '\r') {
        afterCr_ = true;
        break;
      }
      if (line.size() < kProfileLineCap) line.push_back(c);
    }
    return true;
  }

 private:
  bool fill() {
    if (done_) return false;
    for (;;) {
      const ssize_t n = ::read(fd_, buf_.data(), buf_.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        done_ = true;  // end of file or a read error: what was read stands
        return false;
      }
      len_ = static_cast<std::size_t>(n);
      pos_ = 0;
      return true;
    }
  }

  int fd_;
  std::array<char, 16384> buf_;  // filled by read() before any use
  std::size_t len_ = 0;
  std::size_t pos_ = 0;
  bool done_ = false;
  bool afterCr_ = false;  // the last line ended at a "\r"
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

}  // namespace

std::optional<std::string> findProfileValue(const std::string& path, const char* section, const char* key) {
  // O_NONBLOCK so that a FIFO in the file's place cannot hang the call; only
  // regular files are read, which keeps out directories and devices.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;

  const std::string_view wantSection = trim(section);
  const std::string_view wantKey = trim(key);
  LineStream lines(fd.get());
  std::string line;
  bool first = true;
  bool inSection = false;
  while (lines.next(line)) {
    std::string_view text = line;
    if (first && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a UTF-8 mark left by an editor
    first = false;
    text = trim(text);
    if (text.empty() || text.front() == ';') continue;
    if (text.front() == '[') {
      text.remove_prefix(1);
      const std::size_t close = text.find(']');
      inSection = sameName(trim(text.substr(0, close)), wantSection);
      continue;
    }
    if (!inSection) continue;
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) continue;
    if (sameName(trim(text.substr(0, eq)), wantKey)) return std::string(text.substr(eq + 1));
  }
  return std::nullopt;
}

}  // namespace win16::kernel
