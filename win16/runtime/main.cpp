// The runtime start-up: takes the runtime's options off the command line,
// chooses the host, and calls WinMain with the rest.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "host/headless.h"
#include "host/script.h"
#include "kernel/resources.h"
#include "runtime/command_line.h"
#include "win16.h"

#if __has_include("host/gtk_host.h")
#include "host/gtk_host.h"
#define ZEPH_HAVE_GTK 1
#endif

namespace {

// Writes the first top-level window at the first idle point, then closes it
// as the system Close would (unless a script goes on).
void snapshotAtFirstIdle(const std::string& path, bool* ok, bool announce, bool thenClose) {
  win16::headless::onIdle([path, ok, announce, thenClose] {
    auto tops = win16::headless::topLevelWindows();
    HWND first;
    for (HWND h : tops)
      if (IsWindowVisible(h)) {
        first = h;
        break;
      }
    if (!first && !tops.empty()) first = tops.front();
    *ok = first && win16::headless::writePng(first, path, true);
    if (!*ok)
      std::fprintf(stderr, "zeph: cannot write the snapshot %s\n", path.c_str());
    else if (announce)
      std::fprintf(stderr, "zeph: wrote the window to %s\n", path.c_str());
    if (first && thenClose) win16::headless::close(first);
  });
}

}  // namespace

int main(int argc, char** argv) {
  std::string program = argc > 0 && argv[0] ? argv[0] : "zeph";
  if (auto slash = program.rfind('/'); slash != std::string::npos) program = program.substr(slash + 1);
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  auto cl = win16::runtime::parseCommandLine(args);
  if (!cl.error.empty()) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", program.c_str(), cl.error.c_str(), program.c_str());
    return 2;
  }
  if (cl.help) {
    std::fputs(win16::runtime::usage(program).c_str(), stdout);
    return 0;
  }
  if (cl.version) {
    std::fputs("zeph " ZEPH_VERSION "\n", stdout);
    return 0;
  }
  win16::runtime::options() = cl.options;
  const auto& opt = win16::runtime::options();

  bool headless = opt.headless;
#ifdef ZEPH_HAVE_GTK
  if (!headless) {
    if (auto gtk = win16::gtk::tryMakeHost(argc, argv)) {
      win16::host::install(std::move(gtk));
      std::fprintf(stderr, "%s: on the display\n", program.c_str());
    } else {
      headless = true;
    }
  }
#else
  headless = true;
#endif

  bool snapshotOk = true;
  if (headless) {
    win16::headless::installFresh();
    const bool script = !opt.inputScript.empty();
    if (!opt.snapshot.empty()) {
      snapshotAtFirstIdle(opt.snapshot, &snapshotOk, false, !script);
    } else if (!script) {
      std::error_code ec;
      std::string where = std::filesystem::absolute("zeph.png", ec).string();
      if (ec) where = "zeph.png";
      std::fprintf(stderr, "%s: no display, running headless: the dialog as it first appears goes to %s\n",
                   program.c_str(), where.c_str());
      snapshotAtFirstIdle("zeph.png", &snapshotOk, false, true);
    }
    if (script) {
      std::string error;
      if (!win16::headless::loadScript(opt.inputScript, &error)) {
        std::fprintf(stderr, "%s: bad input script %s\n", program.c_str(), error.c_str());
        return 2;
      }
      std::fprintf(stderr, "%s: running headless with the input script %s\n", program.c_str(), opt.inputScript.c_str());
    } else if (!opt.snapshot.empty()) {
      std::fprintf(stderr, "%s: running headless, snapshot to %s\n", program.c_str(), opt.snapshot.c_str());
    }
  }

  std::string line = cl.programLine;
  std::vector<char> buffer(line.begin(), line.end());
  buffer.push_back('\0');
  INT16 result = WinMain(win16::res::programInstance(), HINSTANCE(), buffer.data(), SW_SHOWNORMAL);
  // Windows the program left behind go now.
  for (HWND h : win16::headless::topLevelWindows()) DestroyWindow(h);
  if (headless && win16::headless::scriptRunErrors() > 0) return 2;
  if (!snapshotOk) return 1;
  return result;
}
