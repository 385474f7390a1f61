// A display module that is not this build's: it has the entry point, under
// the right name, but answers for another interface. When the environment
// names a file, it leaves a line there when it is loaded and when its entry
// point is called, so that a test can tell whether its code ran at all.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

void mark(const char* line) {
  const char* path = std::getenv("ZEPH_FOREIGN_MODULE_MARK");
  if (!path) return;
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  if (::write(fd, line, std::strlen(line)) < 0) {
  }
  ::close(fd);
}

__attribute__((constructor)) void loaded() { mark("loaded\n"); }

}  // namespace

extern "C" __attribute__((visibility("default"))) const char* win16_gtk_module_interface() {
  return "0.0 another build";
}

extern "C" __attribute__((visibility("default"))) void win16_gtk_open_display(const void*, int*, char***, void*) {
  mark("called\n");
}
