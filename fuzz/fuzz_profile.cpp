// GetPrivateProfileInt on an arbitrary file content: never a crash, the same
// answer every time, and the default whenever the bytes cannot hold the key:
// a key only after a section line.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_temp_root.h"
#include "win16.h"

namespace {

std::string gFile;

void WriteFile(const std::uint8_t* data, std::size_t size) {
  const int fd = ::open(gFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) std::abort();
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gFile = FuzzWindowsDir("profile") + "/zeph.ini";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFile(data, size);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // A key needs a section line before it ('[' opens one, ']' may be missing) and an '='.
  const std::size_t open = bytes.find('[');
  const bool mayHold = open != std::string::npos && bytes.find('=', open) != std::string::npos;
  static const char* const kSections[] = {"BirthDate", " a ", ""};
  static const char* const kKeys[] = {"Day", "MONTH", ""};
  for (const char* section : kSections)
    for (const char* key : kKeys) {
      const UINT got = GetPrivateProfileInt(section, key, -2, "zeph.ini");
      if (GetPrivateProfileInt(section, key, -2, "zeph.ini") != got) std::abort();
      if (!mayHold && got != 0xFFFEu) std::abort();
    }
  return 0;
}
