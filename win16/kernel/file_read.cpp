/*
 * Loads a whole file into a string under a size limit. Type and size are checked on the open
 * descriptor and not on the path, so they describe the very file that is then read. The caller's
 * string is replaced only after everything has succeeded.
 */
#include "kernel/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace win16::kernel {
namespace {

// Picks the largest unit that divides evenly: 16777216 gives "16 MiB", 1536 gives "1536 bytes".
std::string sizeText(std::size_t limit) {
  constexpr std::size_t kKiB = 1024, kMiB = kKiB * kKiB;
  if (limit % kMiB == 0) return std::to_string(limit / kMiB) + " MiB";
  if (limit % kKiB == 0) return std::to_string(limit / kKiB) + " KiB";
  return std::to_string(limit) + " bytes";
}

std::string openFailure(int err) {
  switch (err) {
    case ENOENT:
      return "no such file";
    case EACCES:
    case EPERM:
      return "permission denied";
    default:
      return std::strerror(err);
  }
}

bool fail(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return false;
}

}  // namespace

bool readRegularFile(const std::string& path, std::size_t limit, std::string* bytes, std::string* why) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return fail(why, openFailure(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(why, openFailure(errno));
  if (S_ISDIR(st.st_mode)) return fail(why, "a folder, not a file");
  if (!S_ISREG(st.st_mode)) return fail(why, "not a regular file");
  if (static_cast<unsigned long long>(st.st_size) > limit) return fail(why, "larger than " + sizeText(limit));
  std::string out;
  out.resize(static_cast<std::size_t>(st.st_size));
  std::size_t have = 0;
  // A file that grows while it is read is still held to the limit.
  for (;;) {
    if (have == out.size()) {
      if (out.size() > limit) return fail(why, "larger than " + sizeText(limit));
      // Room must be made before each read, since a read of zero bytes would look like the end of
      // the file. The one byte past the limit shows an excess: with a limit of 100, a 101st byte
      // makes have 101 and the file is refused.
      out.resize(std::min(limit + 1, out.size() + 65536));
    }
    const ssize_t n = ::read(fd, out.data() + have, out.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(why, std::strerror(errno));
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  if (have > limit) return fail(why, "larger than " + sizeText(limit));
  // Cuts off the spare room that was added to find the end.
  out.resize(have);
  *bytes = std::move(out);
  return true;
}

}  // namespace win16::kernel
