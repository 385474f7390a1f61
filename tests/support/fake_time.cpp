/*
 * Searches the folders one level below /usr/lib, so no architecture name is spelled out, and takes
 * the first match.
 */
#include "support/fake_time.h"

#include <glob.h>

namespace support {

std::string fakeTimeLibrary() {
  glob_t found{};
  std::string path;
  if (glob("/usr/lib/*/faketime/libfaketime.so.1", 0, nullptr, &found) == 0 && found.gl_pathc > 0)
    path = found.gl_pathv[0];
  globfree(&found);
  return path;
}

}  // namespace support
