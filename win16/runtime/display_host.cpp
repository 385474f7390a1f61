#include "runtime/display_host.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <limits.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "host/host_module.h"
#include "kernel/shown_text.h"

#if !defined(WIN16_DISPLAY_MODULE) || !defined(WIN16_DISPLAY_MODULE_FALLBACK) || !defined(WIN16_HOST_INTERFACE)
#error "the build names the display module's paths and the host interface"
#endif

namespace win16::runtime {
namespace {

// The folder of the running executable, or empty when it cannot be told
// for certain: /proc/self/exe unreadable, or a path cut at PATH_MAX.
std::string executableDir() {
  char buf[PATH_MAX + 1];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf);
  if (n <= 0 || n >= static_cast<ssize_t>(PATH_MAX) || buf[0] != '/') return "";
  const std::string path(buf, static_cast<std::size_t>(n));
  const auto slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string envValue(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

#if defined(__x86_64__)
constexpr unsigned kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr unsigned kMachine = EM_386;
#else
constexpr unsigned kMachine = EM_NONE;  // not checked
#endif

bool readAt(int fd, void* into, std::size_t size, off_t at) {
  return ::pread(fd, into, size, at) == static_cast<ssize_t>(size);
}

// A descriptor, closed when it goes unless it is let go.
class ModuleFd {
 public:
  explicit ModuleFd(int fd) : fd_(fd) {}
  ModuleFd(const ModuleFd&) = delete;
  ModuleFd& operator=(const ModuleFd&) = delete;
  ~ModuleFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  void release() { fd_ = -1; }

 private:
  int fd_;
};

// Whether the open file `fd` is a whole shared object for this machine: a
// regular file whose ELF header, program headers, loaded segments and
// section headers all lie within it. A module cut short would otherwise be
// mapped and die of SIGBUS where the missing pages are touched. Empty when
// it is, else why not.
std::string moduleFault(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  const auto size = static_cast<unsigned long long>(st.st_size);
  ElfW(Ehdr) eh{};
  if (!readAt(fd, &eh, sizeof eh, 0) || std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0) return "not a shared object";
  const unsigned char wantClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
  if (eh.e_ident[EI_CLASS] != wantClass || eh.e_type != ET_DYN || (kMachine != EM_NONE && eh.e_machine != kMachine))
    return "a shared object for another machine";
  const auto within = [size](unsigned long long offset, unsigned long long length) {
    return offset <= size && length <= size - offset;
  };
  if (eh.e_phentsize != sizeof(ElfW(Phdr)) || eh.e_phnum == 0 ||
      !within(eh.e_phoff, static_cast<unsigned long long>(eh.e_phnum) * eh.e_phentsize))
    return "a damaged shared object (cut short)";
  if (eh.e_shoff != 0 && !within(eh.e_shoff, static_cast<unsigned long long>(eh.e_shnum) * eh.e_shentsize))
    return "a damaged shared object (cut short)";
  for (unsigned i = 0; i < eh.e_phnum; ++i) {
    ElfW(Phdr) ph{};
    if (!readAt(fd, &ph, sizeof ph, static_cast<off_t>(eh.e_phoff + i * sizeof ph)))
      return "a damaged shared object (cut short)";
    if (ph.p_type == PT_LOAD && !within(ph.p_offset, ph.p_filesz)) return "a damaged shared object (cut short)";
  }
  return "";
}

// The name under which the loader opens the very file that `fd` holds open
// (and so the file that was checked, whatever has taken its path since);
// empty when /proc does not give it.
std::string nameOfOpenFile(int fd) {
  std::string name = "/proc/self/fd/" + std::to_string(fd);
  struct stat opened {};
  struct stat named {};
  if (::fstat(fd, &opened) != 0 || ::stat(name.c_str(), &named) != 0 || opened.st_dev != named.st_dev ||
      opened.st_ino != named.st_ino)
    return "";
  return name;
}

// The loader's message with the module's own path for the name it was loaded by.
std::string loaderMessage(const char* said, const std::string& loadedAs, const std::string& path) {
  if (!said) return path;
  std::string message = said;
  if (message.compare(0, loadedAs.size(), loadedAs) == 0) message.replace(0, loadedAs.size(), path);
  return message;
}

std::string cannotLoad(const std::string& what) {
  return "cannot load the display host: " + kernel::shownText(what, std::size_t{2} * PATH_MAX) +
         " (--headless runs without a display)";
}

}  // namespace

std::string displayName() {
  std::string name = envValue("DISPLAY");
  return name.empty() ? envValue("WAYLAND_DISPLAY") : name;
}

std::string displayModulePath() {
  const std::string dir = executableDir();
  return dir.empty() ? std::string(WIN16_DISPLAY_MODULE_FALLBACK) : dir + "/" WIN16_DISPLAY_MODULE;
}

std::unique_ptr<user::Driver> openDisplay(int& argc, char**& argv, std::string* error) {
  const std::string path = displayModulePath();
  // The file is opened once, without waiting (a FIFO cannot stop the start),
  // and both the check and the loader read that open file: a module put at
  // the path meanwhile is neither checked nor loaded.
  ModuleFd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) {
    *error = cannotLoad(path + ": " + (errno == ENOENT ? "no such file" : std::strerror(errno)));
    return nullptr;
  }
  if (const std::string fault = moduleFault(file.get()); !fault.empty()) {
    *error = cannotLoad(path + ": " + fault);
    return nullptr;
  }
  const std::string loadAs = nameOfOpenFile(file.get());
  if (loadAs.empty()) {
    *error = cannotLoad(path + ": the checked file cannot be given to the loader (no /proc/self/fd)");
    return nullptr;
  }
  // The module stays loaded for the life of the process: GTK cannot be
  // unloaded once it has started.
  void* module = ::dlopen(loadAs.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    // dlerror names the file and the reason.
    *error = cannotLoad(loaderMessage(::dlerror(), loadAs, path));
    return nullptr;
  }
  // So does its descriptor: the loader knows the module by the descriptor's
  // name, which no other file may take while the module is there.
  file.release();
  auto interface = reinterpret_cast<host::ModuleInterface>(::dlsym(module, host::kDisplayModuleInterfaceEntry));
  const char* theirs = interface ? interface() : nullptr;
  if (!theirs || std::strcmp(theirs, WIN16_HOST_INTERFACE) != 0) {
    *error = cannotLoad(path + ": a module of another build (" + (theirs ? theirs : "no interface") +
                        ", this program is " WIN16_HOST_INTERFACE ")");
    return nullptr;
  }
  auto open = reinterpret_cast<host::OpenDisplay>(::dlsym(module, host::kDisplayModuleEntry));
  if (!open) {
    *error = "the display host " + kernel::shownText(path) + " has no entry point " + host::kDisplayModuleEntry;
    return nullptr;
  }
  std::unique_ptr<user::Driver> host;
  open(&argc, &argv, &host);
  if (!host) *error = "cannot open display " + kernel::shownText(displayName());
  return host;
}

}  // namespace win16::runtime
