// The runtime start-up: takes the runtime's options off the command line,
// chooses the host, and calls WinMain with the rest.
#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "commdlg/print_dlg.h"
#include "host/headless/headless.h"
#include "host/headless/script.h"
#include "kernel/program_info.h"
#include "kernel/resources.h"
#include "kernel/shown_text.h"
#include "runtime/command_line.h"
#include "runtime/display_host.h"
#include "win16.h"

namespace {

void ignoreSignal(int) {}

// A write past the file size limit or into a closed pipe then fails with an
// error (EFBIG, EPIPE) that the writer reports, instead of ending the
// program. A handler, unlike SIG_IGN, is not passed on to the programs that
// the program starts (a browser for a link).
void keepWriteErrorsFromEndingTheProgram() {
  struct sigaction sa {};
  sa.sa_handler = ignoreSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGXFSZ, &sa, nullptr);
  sigaction(SIGPIPE, &sa, nullptr);
}

std::string shown(const std::string& userText) { return win16::kernel::shownText(userText); }

HWND firstTopLevel() {
  auto tops = win16::headless::topLevelWindows();
  for (HWND h : tops)
    if (IsWindowVisible(h)) return h;
  return tops.empty() ? HWND() : tops.front();
}

// Writes the first top-level window at the first idle point, then closes it
// as the system Close would (unless a script goes on).
void snapshotAtFirstIdle(const std::string& path, bool* ok, bool thenClose) {
  win16::headless::onIdle([path, ok, thenClose] {
    HWND first = firstTopLevel();
    std::string why = "there is no window";
    *ok = first && win16::headless::writePng(first, path, true, &why);
    if (!*ok)
      std::fprintf(stderr, "%s: cannot write the snapshot %s: %s\n", win16::kernel::programInfo().name.c_str(),
                   shown(path).c_str(), why.c_str());
    if (first && thenClose) win16::headless::close(first);
  });
}

// --headless alone: the dialog goes to a new file in the current folder,
// NAME.png (the program's name) or, when that name is taken, the first free
// NAME-N.png. A file that is already there is never written over; a name
// that another run takes meanwhile passes to the next one.
void fallbackSnapshotAtFirstIdle(const std::string& program, bool* ok) {
  win16::headless::onIdle([program, ok] {
    HWND first = firstTopLevel();
    const std::string& base = win16::kernel::programInfo().name;
    std::string name = base + ".png", why = "there is no window";
    *ok = false;
    for (int n = 1; first && n <= 100; name = base + "-" + std::to_string(n++) + ".png") {
      struct stat st {};
      if (::lstat(name.c_str(), &st) == 0) continue;
      *ok = win16::headless::writePng(first, name, true, &why, win16::kernel::WriteMode::CreateNew);
      if (*ok || ::lstat(name.c_str(), &st) != 0) break;
    }
    std::error_code ec;
    std::string where = std::filesystem::absolute(name, ec).string();
    if (ec) where = name;
    where = shown(where);
    if (*ok)
      std::fprintf(stderr, "%s: running headless: wrote the dialog as it first appears to %s\n", program.c_str(),
                   where.c_str());
    else
      std::fprintf(stderr, "%s: running headless: cannot write the snapshot %s: %s\n", program.c_str(), where.c_str(),
                   why.c_str());
    if (first) win16::headless::close(first);
  });
}

}  // namespace

int main(int argc, char** argv) {
  keepWriteErrorsFromEndingTheProgram();
  // The program's build names it (WIN16_PROGRAM_NAME and the rest).
  win16::kernel::setProgramInfo({WIN16_PROGRAM_NAME, WIN16_PROGRAM_VERSION, WIN16_DOCUMENT_NAME});
  std::string program = argc > 0 && argv[0] ? argv[0] : WIN16_PROGRAM_NAME;
  if (auto slash = program.rfind('/'); slash != std::string::npos) program = program.substr(slash + 1);
  // Every piece of user text in a message is shown with its control bytes replaced.
  program = win16::kernel::shownText(program, 60);
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  auto cl = win16::runtime::parseCommandLine(args);
  if (!cl.error.empty()) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", program.c_str(), shown(cl.error).c_str(), program.c_str());
    return 2;
  }
  if (cl.help) {
    const std::string& name = win16::kernel::programInfo().name;
    std::fputs(win16::runtime::usage(program, name + ".ini", name + ".png").c_str(), stdout);
    return 0;
  }
  if (cl.version) {
    // The build gives the copyright and licence lines with the name.
    std::fputs(WIN16_PROGRAM_NAME " " WIN16_PROGRAM_VERSION "\n" WIN16_PROGRAM_COPYRIGHT "\n" WIN16_PROGRAM_LICENCE
                                  "\n",
               stdout);
    return 0;
  }
  const auto& opt = cl.options;
  win16::commdlg::setPrintToFile(opt.printTo);

  // A display that the environment names is opened, or its failure is an
  // error; with --headless, or with none named and an option that says what
  // to do without one, the run is headless and GTK is never loaded.
  const bool noDisplay = win16::runtime::displayName().empty();
  if (noDisplay && !opt.headless && opt.printTo.empty()) {
    std::fprintf(stderr,
                 "%s: no display is set (DISPLAY or WAYLAND_DISPLAY); --snapshot FILE draws the dialog to the PNG "
                 "FILE without one\n",
                 program.c_str());
    return 1;
  }
  const bool headless = opt.headless || noDisplay;
  if (!headless) {
    std::string error;
    auto display = win16::runtime::openDisplay(argc, argv, &error);
    if (!display) {
      std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
      return 1;
    }
    win16::user::installDriver(std::move(display));
  }

  bool snapshotOk = true;
  bool printOk = true;
  if (headless) {
    win16::headless::installFresh();
    // With no window, nobody sees the message box of a failed print.
    win16::commdlg::setPrintToFailureHandler([&printOk, program](const std::string& path, const std::string& reason) {
      std::fprintf(stderr, "%s: cannot print to %s: %s\n", program.c_str(), shown(path).c_str(), reason.c_str());
      printOk = false;
    });
    const bool script = !opt.inputScript.empty();
    if (!opt.snapshot.empty()) {
      snapshotAtFirstIdle(opt.snapshot, &snapshotOk, !script);
    } else if (!opt.dumpAccessible.empty() && !script) {
      // The tree as the dialog first appears, then the dialog closes.
      win16::headless::onIdle([] {
        if (HWND top = win16::headless::activeWindow()) win16::headless::close(top);
      });
    } else if (!script) {
      fallbackSnapshotAtFirstIdle(program, &snapshotOk);
    }
    if (script) {
      std::string error;
      if (!win16::headless::loadScript(opt.inputScript, &error)) {
        std::fprintf(stderr, "%s: bad input script %s\n", program.c_str(), shown(error).c_str());
        return 2;
      }
    }
    // The tree is kept as the run goes and written when it ends, once the
    // options and the script are accepted; a target that cannot be written
    // is refused before anything runs.
    if (!opt.dumpAccessible.empty()) {
      std::string why;
      if (!win16::headless::dumpAccessibleAtIdle(opt.dumpAccessible, opt.inputScript, &why)) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", program.c_str(), shown(opt.dumpAccessible).c_str(),
                     why.c_str());
        return 1;
      }
    }
    if (script) {
      std::fprintf(stderr, "%s: running headless with the input script %s\n", program.c_str(),
                   shown(opt.inputScript).c_str());
    } else if (!opt.snapshot.empty()) {
      std::fprintf(stderr, "%s: running headless, snapshot to %s\n", program.c_str(), shown(opt.snapshot).c_str());
    }
  }

  std::string line = cl.programLine;
  std::vector<char> buffer(line.begin(), line.end());
  buffer.push_back('\0');
  INT16 result = WinMain(win16::res::programInstance(), HINSTANCE(), buffer.data(), SW_SHOWNORMAL);
  // Windows the program left behind go now.
  for (HWND h : win16::headless::topLevelWindows()) DestroyWindow(h);
  win16::commdlg::setPrintToFailureHandler({});
  bool dumpOk = true;
  if (headless && !opt.dumpAccessible.empty()) {
    std::string why;
    dumpOk = win16::headless::finishAccessibleDump(&why);
    if (!dumpOk)
      std::fprintf(stderr, "%s: cannot write %s: %s\n", program.c_str(), shown(opt.dumpAccessible).c_str(),
                   why.c_str());
  }
  if (headless && win16::headless::scriptRunErrors() > 0) return 2;
  if (!snapshotOk || !printOk || !dumpOk) return 1;
  return result;
}
