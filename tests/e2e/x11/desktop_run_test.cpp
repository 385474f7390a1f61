// The real program in a real GTK window under a private X server, driven
// as a user would with xdotool: type a date, press Enter, click ">" and
// "<<", resize the window, press Escape. The trace tells what was drawn;
// screenshots of each step stay in the build folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/x11/discovery_stand_in.h"
#include "e2e/x11/print_dialog_reader.h"
#include "e2e/x11/silent_clipboard_owner.h"
#include "support/fake_time.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "support/toolkit_log.h"
#include "support/x_session.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> readLines(const std::string& path) {
  std::ifstream f(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(f, line);) lines.push_back(line);
  return lines;
}

bool isCall(const std::string& line, const std::string& call) {
  return line.rfind("{\"call\":\"" + call + "\"", 0) == 0;
}

long numberIn(const std::string& line, const std::string& key) {
  const std::string tag = "\"" + key + "\":";
  const auto at = line.find(tag);
  return at == std::string::npos ? -99999 : std::strtol(line.c_str() + at + tag.size(), nullptr, 10);
}

std::string stringIn(const std::string& line, const std::string& key) {
  const std::string tag = "\"" + key + "\":\"";
  const auto at = line.find(tag);
  if (at == std::string::npos) return {};
  const auto end = line.find('"', at + tag.size());
  return line.substr(at + tag.size(), end - at - tag.size());
}

const std::vector<std::string> kMonths = {"январь", "февраль", "март",     "апрель",  "май",    "июнь",
                                          "июль",   "август",  "сентябрь", "октябрь", "ноябрь", "декабрь"};

// The month name of the first column in the paintings after line `from`:
// the first month name that the chart draws.
std::string firstMonthAfter(const std::vector<std::string>& trace, std::size_t from) {
  for (std::size_t i = from; i < trace.size(); ++i) {
    if (!isCall(trace[i], "TextOut")) continue;
    std::string text = stringIn(trace[i], "text");
    // The month names are written with a Latin p for the Cyrillic one.
    for (std::size_t p; (p = text.find('p')) != std::string::npos;) text.replace(p, 1, "р");
    for (const auto& m : kMonths)
      if (text == m) return m;
  }
  return {};
}

struct Rect {
  long x = 0, y = 0, w = 0, h = 0;
};

// The screen rectangle of the dialog control `id` as the layer created it.
bool controlRect(const std::vector<std::string>& trace, int id, Rect& r) {
  for (const auto& line : trace) {
    if (isCall(line, "CreateWindow") && numberIn(line, "id") == id) {
      r = {numberIn(line, "x"), numberIn(line, "y"), numberIn(line, "w"), numberIn(line, "h")};
      return true;
    }
  }
  return false;
}

class DesktopRun : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", kWindowManager, "xdotool", "faketime", "import", "xprop", "pdftotext"})
      if (!programExists(tool)) GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
    exe = std::getenv("ZEPH_EXE") ? std::getenv("ZEPH_EXE") : ZEPH_BINARY_DIR "/app/zeph";
    ASSERT_EQ(access(exe.c_str(), X_OK), 0) << exe;
    if (support::fakeTimeLibrary().empty()) GTEST_SKIP() << "faketime's library is not installed";
    out = ZEPH_BINARY_DIR "/e2e_x11";
    mkdir(out.c_str(), 0755);
    // Tests run side by side: each keeps its own trace and screenshots.
    testName = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    tracePath = out + "/" + testName + ".trace.jsonl";
    std::remove(tracePath.c_str());
  }
  // What GLib and the toolkit said on the program's stderr is a fault to mend.
  void TearDown() override {
    if (errPath.empty()) return;
    const std::vector<std::string> complaints = support::toolkitComplaints(support::readFile(errPath));
    EXPECT_TRUE(complaints.empty()) << "on the program's stderr:\n" << support::complaintsText(complaints);
  }

  void screenshot(const std::string& name) {
    bool ok = false;
    runTool(x.display(), {"import", "-window", "root", out + "/" + testName + "-" + name + ".png"}, &ok);
    EXPECT_TRUE(ok) << "screenshot " << name;
  }
  void xdo(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    bool ok = false;
    runTool(x.display(), argv, &ok);
    EXPECT_TRUE(ok) << "xdotool " << args.front();
  }
  std::vector<std::string> trace() const { return readLines(tracePath); }
  // Waits until the program has drawn nothing for a while, so a screenshot
  // shows a finished picture.
  void settle() {
    std::size_t last = trace().size();
    waitFor(
        [&] {
          struct timespec ts {
            0, 300'000'000
          };
          nanosleep(&ts, nullptr);
          const std::size_t now = trace().size();
          const bool quiet = now == last;
          last = now;
          return quiet;
        },
        5s);
  }

  // Starts `zeph 16031973` on 5 July 2001 and waits for its window and its
  // first painted frame; finds where the dialog's controls are. The entries
  // of `env` come after the ones made here, and so win over them.
  void startProgram(const std::vector<std::string>& extraArgs, std::vector<std::string> env,
                    const std::string& cwd = {}) {
    ASSERT_TRUE(x.ok()) << "Xvfb did not start";
    ASSERT_TRUE(discovery.ok()) << "no system bus with the discovery daemon";
    // faketime's library is preloaded as its wrapper would: the wrapper makes
    // a semaphore named by its process id, which a wrapper killed at the
    // end of a test leaves behind, and a later wrapper that gets the same id
    // then cannot start.
    std::vector<std::string> argv{exe};
    argv.insert(argv.end(), extraArgs.begin(), extraArgs.end());
    argv.push_back("16031973");
    // No accessibility bus runs under a bare Xvfb; without NO_AT_BRIDGE the
    // toolkit's bridge start-up keeps a few bytes that the leak checker of
    // the sanitizer build would count against the program.
    // A critical message of GLib or the toolkit ends the program; the rest
    // of its stderr is read when the test ends. The desktop has a system
    // bus, on which the print dialog looks for printers on the network.
    // The defaults go first, so that a test's own entries win.
    env.insert(env.begin(), {"DISPLAY=" + x.display(), "DBUS_SYSTEM_BUS_ADDRESS=" + systemBus.address(),
                             "WIN16_TRACE=" + tracePath, "LD_PRELOAD=" + support::fakeTimeLibrary(),
                             "FAKETIME=@2001-07-05 12:00:00", "FAKETIME_DONT_FAKE_MONOTONIC=1", "LC_ALL=C.UTF-8",
                             "LANGUAGE=C", "NO_AT_BRIDGE=1", "G_DEBUG=fatal-criticals"});
    errPath = out + "/" + testName + ".stderr.txt";
    const int errFd = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(errFd, 0);
    zeph = Child(argv, env, -1, cwd, errFd);
    ::close(errFd);
    ASSERT_TRUE(zeph.started());
    wid = findWindow("Биоритмы для Windows");
    ASSERT_FALSE(wid.empty()) << "no window titled as the dialog";
    ASSERT_TRUE(waitFor(
        [&] { return std::ranges::any_of(trace(), [](const auto& l) { return isCall(l, "HostFirstFrame"); }); }, 20s));
    // The client origin and the dialog's base units follow from three
    // controls whose template positions are known.
    Rect birthFrame, calculate, placeholder;
    const auto t = trace();
    ASSERT_TRUE(controlRect(t, 106, birthFrame));   // (4, 5) in dialog units
    ASSERT_TRUE(controlRect(t, 200, calculate));    // (160, 5)
    ASSERT_TRUE(controlRect(t, 300, placeholder));  // (2, 52)
    unitX = double(calculate.x - birthFrame.x) / (160 - 4);
    unitY = double(placeholder.y - birthFrame.y) / (52 - 5);
    originX = birthFrame.x - std::lround(4 * unitX);
    originY = birthFrame.y - std::lround(5 * unitY);
  }

  // The first window whose name matches `pattern`, waited for up to 20 s.
  std::string findWindow(const std::string& pattern) {
    std::string id;
    waitFor(
        [&] {
          id = runTool(x.display(), {"xdotool", "search", "--name", pattern});
          if (const auto nl = id.find('\n'); nl != std::string::npos) id.resize(nl);
          return !id.empty() || !zeph.running();
        },
        20s);
    return id;
  }

  void clickControl(int id) {
    Rect r;
    ASSERT_TRUE(controlRect(trace(), id, r)) << "control " << id;
    xdo({"mousemove", "--window", wid, std::to_string(r.x - originX + r.w / 2),
         std::to_string(r.y - originY + r.h / 2)});
    xdo({"click", "1"});
  }

  XServer x;
  MessageBus systemBus;
  DiscoveryStandIn discovery{systemBus.address()};
  Child zeph;
  std::string exe, out, testName, tracePath, wid;
  std::string errPath;  // the program's stderr, once started
  long originX = 0, originY = 0;
  double unitX = 0, unitY = 0;  // pixels per dialog unit
};

TEST_F(DesktopRun, UserDrivesTheDialogAndClosesItWithEscape) {
  ASSERT_NO_FATAL_FAILURE(startProgram({}, {}));
  // 5.7.2001 (today, by faketime) starts with 19 June.
  EXPECT_TRUE(waitFor([&] { return firstMonthAfter(trace(), 0) == "июнь"; }, 10s));
  screenshot("1-start");
  // The desktop shows the program's icon for the window, in every size it
  // may ask for, from the build's icon folder beside the executable.
  // (-len: xprop cuts a long property short by default.)
  // They come a moment after the window, once the program is idle.
  std::string icons;
  waitFor(
      [&] {
        icons = runTool(x.display(), {"xprop", "-len", "1000000", "-id", wid, "_NET_WM_ICON"});
        return icons.find("Icon (256 x 256)") != std::string::npos;
      },
      5s);
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string n = std::to_string(size);
    EXPECT_NE(icons.find("Icon (" + n + " x " + n + ")"), std::string::npos) << n << " x " << n;
  }
  // The window's class is the one the desktop entry names, so the desktop
  // ties the window to its menu entry.
  std::string wmClass;
  {
    std::ifstream entry(ZEPH_SOURCE_DIR "/desktop/zeph.desktop");
    for (std::string line; std::getline(entry, line);)
      if (line.rfind("StartupWMClass=", 0) == 0) wmClass = line.substr(15);
  }
  ASSERT_FALSE(wmClass.empty());
  EXPECT_NE(runTool(x.display(), {"xprop", "-id", wid, "WM_CLASS"}).find(", \"" + wmClass + "\"\n"), std::string::npos);

  // Tab twice from Calculate reaches the calculation day; type 25 over it, Enter.
  xdo({"mousemove", "--window", wid, "5", "5"});
  xdo({"windowfocus", wid});
  std::size_t mark = trace().size();
  xdo({"key", "Tab", "Tab", "Home", "shift+End"});
  xdo({"type", "25"});
  xdo({"key", "Return"});
  EXPECT_TRUE(waitFor([&] { return firstMonthAfter(trace(), mark) == "июль"; }, 10s)) << "25.7.2001 starts with 9 July";
  screenshot("2-typed-enter");

  mark = trace().size();
  clickControl(204);  // ">": 25.8.2001, from 9 August
  EXPECT_TRUE(waitFor([&] { return firstMonthAfter(trace(), mark) == "август"; }, 10s));
  screenshot("3-next-month");

  mark = trace().size();
  clickControl(201);  // "<<": 25.8.2000
  EXPECT_TRUE(waitFor(
      [&] {
        const auto lines = trace();
        for (std::size_t i = mark; i < lines.size(); ++i)
          if (isCall(lines[i], "TextOut") && stringIn(lines[i], "text") == "2000") return true;
        return false;
      },
      10s));
  screenshot("4-year-back");

  // The user makes the window larger: the chart follows, 10 narrower than the client area.
  mark = trace().size();
  xdo({"windowsize", wid, "760", "560"});
  long chartW = -1;
  EXPECT_TRUE(waitFor(
      [&] {
        const auto lines = trace();
        for (std::size_t i = mark; i < lines.size(); ++i)
          if (isCall(lines[i], "MoveWindow") && stringIn(lines[i], "class") == "BIO_wnd")
            chartW = numberIn(lines[i], "w");
        return chartW == 750;
      },
      10s))
      << "chart width " << chartW;
  settle();
  screenshot("5-resized");

  xdo({"key", "Escape"});
  EXPECT_EQ(zeph.wait(10s), 0);
}

// A home of the test's own for printing: the documents folder that the
// desktop names (user-dirs.dirs), the state folder, and the files a print
// leaves there.
struct PrintHome {
  PrintHome() : dir("home"), root(dir.path().string()) {
    docs = root + "/Documents";
    state = root + "/state";
    mkdir((root + "/.config").c_str(), 0755);
    mkdir(docs.c_str(), 0755);
    std::ofstream(root + "/.config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
  }
  std::vector<std::string> env() const {
    return {"HOME=" + root, "XDG_CONFIG_HOME=" + root + "/.config", "XDG_STATE_HOME=" + state};
  }
  // The same, with the accessibility bridge on and the session bus of a
  // reader of the print dialog; the bridge makes its socket in the runtime
  // folder, whose path must stay short (a socket's name is limited), which
  // the home's, named for the test, need not be.
  std::vector<std::string> env(const e2e::PrintDialogReader& reader) const {
    auto e = env();
    e.insert(e.end(),
             {"DBUS_SESSION_BUS_ADDRESS=" + reader.address(), "NO_AT_BRIDGE", "XDG_RUNTIME_DIR=" + runtime.path()});
    return e;
  }
  std::string output() const { return docs + "/ZEPH.pdf"; }
  std::string stateFile() const { return state + "/zeph/print-settings.ini"; }
  support::TempDir dir;
  e2e::RuntimeDir runtime;
  std::string root, docs, state;
};

// Waits until the print dialog, read as a screen reader reads it, shows what
// the test waits for before its next key: a fixed pause would be too short on
// a loaded machine and needlessly long on an idle one.
bool dialogShows(const std::function<bool()>& shows, const std::string& what) {
  if (waitFor(shows, 30s)) return true;
  ADD_FAILURE() << "the print dialog did not come to show " << what;
  return false;
}

std::string fileText(const std::string& path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The Print button opens the desktop's print dialog over the main dialog:
// Escape cancels and prints nothing; "Print to File" proposes ZEPH.pdf in
// the documents folder and writes the page there. The printer is kept: the
// second dialog has it chosen already, so Enter prints at once.
TEST_F(DesktopRun, PrintButtonOpensThePrintDialog) {
  PrintDialogReader reader;
  ASSERT_TRUE(reader.ok()) << "no session bus for the reader";
  PrintHome home;
  ASSERT_FALSE(home.root.empty());
  ASSERT_NO_FATAL_FAILURE(startProgram({}, home.env(reader), home.root));
  const auto listsAPrinter = [&] { return !reader.printers().empty(); };

  clickControl(207);
  std::string dialog = findWindow("^Print$");
  ASSERT_FALSE(dialog.empty()) << "no print dialog";
  EXPECT_TRUE(dialogShows(listsAPrinter, "a printer"));
  screenshot("6-print-dialog");
  // The main dialog is the print dialog's owner: it takes no input meanwhile.
  // The program takes its input in order, so the click on Close has been
  // dealt with once the Escape after it has closed the print dialog.
  clickControl(2);  // Close
  xdo({"windowfocus", dialog});
  xdo({"key", "Escape"});
  EXPECT_TRUE(waitFor([&] { return runTool(x.display(), {"xdotool", "search", "--name", "^Print$"}).empty(); }, 10s));
  EXPECT_TRUE(zeph.running());
  EXPECT_NE(access(home.output().c_str(), F_OK), 0) << "a cancelled dialog printed";
  EXPECT_NE(access(home.stateFile().c_str(), F_OK), 0) << "a cancelled dialog kept its settings";

  // Again, with the file printer (the only one here) chosen from the list:
  // once the dialog lists it, Down chooses it, and once the dialog has made
  // it ready, Enter prints.
  clickControl(207);
  dialog = findWindow("^Print$");
  ASSERT_FALSE(dialog.empty()) << "the main dialog did not take Print again (did it take the Close?)";
  ASSERT_TRUE(dialogShows(listsAPrinter, "a printer"));
  xdo({"windowfocus", dialog});
  xdo({"key", "Down"});
  ASSERT_TRUE(dialogShows([&] { return reader.printEnabled(); }, "Print enabled"));
  screenshot("7-print-to-file");
  xdo({"key", "Return"});
  ASSERT_TRUE(waitFor([&] { return access(home.output().c_str(), F_OK) == 0; }, 10s));
  EXPECT_TRUE(zeph.running());
  bool ok = false;
  std::string text;
  waitFor(
      [&] {
        text = runTool(x.display(), {"pdftotext", home.output(), "-"}, &ok);
        return ok && text.find("5.7.2001") != std::string::npos;
      },
      5s);
  EXPECT_NE(text.find("Дата рожд.: 16.3.1973, Дата расчета: 5.7.2001"), std::string::npos) << text;
  // The choice is kept in GtkPrintSettings' key-file form.
  EXPECT_NE(fileText(home.stateFile()).find("printer=Print to File"), std::string::npos) << fileText(home.stateFile());

  // The second Print: the file printer is chosen already; Enter prints.
  std::remove(home.output().c_str());
  clickControl(207);
  dialog = findWindow("^Print$");
  ASSERT_FALSE(dialog.empty());
  ASSERT_TRUE(dialogShows([&] { return reader.printEnabled(); }, "Print enabled"));
  screenshot("7b-second-print");
  xdo({"windowfocus", dialog});
  xdo({"key", "Return"});
  EXPECT_TRUE(waitFor([&] { return access(home.output().c_str(), F_OK) == 0; }, 10s))
      << "the second dialog did not have the first one's printer";

  // The main dialog takes input again: Escape ends the program.
  xdo({"windowfocus", wid});
  xdo({"key", "Escape"});
  EXPECT_EQ(zeph.wait(10s), 0);
}

// The page a PDF page of `pdf` has, in points, from pdfinfo.
bool pageSize(const std::string& display, const std::string& pdf, double& w, double& h, int& pages) {
  bool ok = false;
  const std::string info = runTool(display, {"pdfinfo", pdf}, &ok);
  const auto at = info.find("Page size:");
  const auto count = info.find("Pages:");
  if (!ok || at == std::string::npos || count == std::string::npos) return false;
  pages = std::atoi(info.c_str() + count + 6);
  return std::sscanf(info.c_str() + at + 10, "%lf x %lf", &w, &h) == 2;
}

// The print dialog offers copies, the paper size and the orientation (its
// Page Setup tab), driven here by its keyboard mnemonics: Ctrl+PageDown and
// Ctrl+PageUp change the tab, Alt+I is the orientation, Alt+P the paper size
// on that tab and Print on the first, Alt+S the copies. The run before left
// A5 in the state file (written here in the same key-file form); the user
// turns it to landscape and asks for two copies: the file has two A5
// landscape pages whose chart fits the page. A second print with the next
// paper of the list gives another sheet.
TEST_F(DesktopRun, PrintDialogOffersCopiesPaperAndOrientation) {
  PrintHome home;
  ASSERT_FALSE(home.root.empty());
  mkdir(home.state.c_str(), 0755);
  mkdir((home.state + "/zeph").c_str(), 0755);
  std::ofstream(home.stateFile()) << "[Print Settings]\nprinter=Print to File\noutput-file-format=pdf\n"
                                  << "[Page Setup]\nPPDName=A5\nDisplayName=A5\nWidth=148\nHeight=210\n"
                                  << "MarginTop=6.35\nMarginBottom=6.35\nMarginLeft=6.35\nMarginRight=6.35\n"
                                  << "Orientation=portrait\n";
  PrintDialogReader reader;
  ASSERT_TRUE(reader.ok()) << "no session bus for the reader";
  ASSERT_NO_FATAL_FAILURE(startProgram({}, home.env(reader), home.root));
  const auto ready = [&] { return reader.printEnabled(); };
  const auto onTab = [&](const char* tab) { return [&reader, tab] { return reader.tab() == tab; }; };

  clickControl(207);
  std::string dialog = findWindow("^Print$");
  ASSERT_FALSE(dialog.empty()) << "no print dialog";
  ASSERT_TRUE(dialogShows(ready, "Print enabled"));
  xdo({"windowfocus", dialog});
  xdo({"key", "ctrl+Next"});
  ASSERT_TRUE(dialogShows(onTab("Page Setup"), "the Page Setup tab"));
  xdo({"key", "alt+i", "Down"});
  ASSERT_TRUE(dialogShows([&] { return reader.shown("Orientation:") == "Landscape"; }, "landscape"));
  screenshot("10-page-setup");
  xdo({"key", "ctrl+Prior"});
  ASSERT_TRUE(dialogShows(onTab("General"), "the General tab"));
  xdo({"key", "alt+s", "ctrl+a"});
  xdo({"type", "2"});
  xdo({"key", "Tab"});
  ASSERT_TRUE(dialogShows([&] { return reader.copies() == 2; }, "two copies"));
  screenshot("11-copies");
  xdo({"key", "alt+p"});
  ASSERT_TRUE(waitFor([&] { return access(home.output().c_str(), F_OK) == 0; }, 10s)) << "nothing printed";

  double w = 0, h = 0;
  int pages = 0;
  ASSERT_TRUE(waitFor([&] { return pageSize(x.display(), home.output(), w, h, pages); }, 5s));
  EXPECT_NEAR(w, 595.28, 0.5);  // A5, landscape
  EXPECT_NEAR(h, 419.53, 0.5);
  EXPECT_EQ(pages, 2);
  // The chart fits the sheet: at 50 dpi (413 x 291) everything drawn lies
  // inside the margins, and the chart is as wide as the printable height.
  bool ok = false;
  const std::string ppm =
      runTool(x.display(), {"pdftoppm", "-r", "50", "-f", "1", "-l", "1", "-gray", home.output()}, &ok);
  ASSERT_TRUE(ok);
  std::istringstream in(ppm);
  std::string magic;
  int pw = 0, ph = 0, maxval = 0;
  in >> magic >> pw >> ph >> maxval;
  in.get();
  ASSERT_EQ(magic, "P5");
  const std::size_t header = static_cast<std::size_t>(in.tellg());
  ASSERT_EQ(ppm.size(), header + static_cast<std::size_t>(pw) * ph);
  int left = pw, top = ph, right = -1, bottom = -1;
  for (int y = 0; y < ph; ++y)
    for (int px = 0; px < pw; ++px)
      if (static_cast<unsigned char>(ppm[header + static_cast<std::size_t>(y) * pw + px]) < 200) {
        left = std::min(left, px), top = std::min(top, y), right = std::max(right, px), bottom = std::max(bottom, y);
      }
  const int margin = static_cast<int>(6.35 / 25.4 * 50);  // 12
  const int side = ph - 2 * margin;                       // the printable height
  EXPECT_GE(left, margin - 1);
  EXPECT_GE(top, margin - 1);
  EXPECT_LE(right, pw - margin);
  EXPECT_LE(bottom, ph - margin);
  EXPECT_NEAR(right - margin, side, 4) << "the chart is the square of the printable height";
  const std::string text = runTool(x.display(), {"pdftotext", home.output(), "-"});
  EXPECT_NE(text.find("Дата рожд.: 16.3.1973, Дата расчета: 5.7.2001"), std::string::npos) << text;
  const std::string kept = fileText(home.stateFile());
  EXPECT_NE(kept.find("Orientation=landscape"), std::string::npos) << kept;
  EXPECT_NE(kept.find("n-copies=2"), std::string::npos) << kept;

  // The paper size is the dialog's too: the next paper of its list.
  std::remove(home.output().c_str());
  clickControl(207);
  dialog = findWindow("^Print$");
  ASSERT_FALSE(dialog.empty());
  ASSERT_TRUE(dialogShows(ready, "Print enabled"));
  xdo({"windowfocus", dialog});
  xdo({"key", "ctrl+Next"});
  ASSERT_TRUE(dialogShows(onTab("Page Setup"), "the Page Setup tab"));
  const std::string paper = reader.shown("Paper size:");
  xdo({"key", "alt+p", "Down"});
  ASSERT_TRUE(dialogShows(
      [&] {
        const std::string now = reader.shown("Paper size:");
        return !now.empty() && now != paper;
      },
      "the next paper after " + paper));
  xdo({"key", "ctrl+Prior"});
  ASSERT_TRUE(dialogShows(onTab("General"), "the General tab"));
  xdo({"key", "alt+p"});
  ASSERT_TRUE(waitFor([&] { return access(home.output().c_str(), F_OK) == 0; }, 10s));
  ASSERT_TRUE(waitFor([&] { return pageSize(x.display(), home.output(), w, h, pages); }, 5s));
  EXPECT_GT(w, h) << "still landscape";
  EXPECT_FALSE(std::abs(w - 595.28) < 1 && std::abs(h - 419.53) < 1) << "the paper did not change";

  xdo({"windowfocus", wid});
  xdo({"key", "Escape"});
  EXPECT_EQ(zeph.wait(10s), 0);
}

// What the print dialog shows is what prints, read through the dialog's
// own accessible boxes on its Page Setup tab: the user picks A5 and
// Landscape there and prints to a file; the next dialog, in the same run
// and after a restart alike, shows A5 and Landscape again and prints that
// page. The dialog read by a screen reader goes without a critical message
// of the toolkit.
TEST_F(DesktopRun, PrintDialogShowsWhatPrints) {
  PrintDialogReader reader;
  ASSERT_TRUE(reader.ok()) << "no session bus for the reader";
  PrintHome home;
  ASSERT_FALSE(home.root.empty());
  mkdir(home.state.c_str(), 0755);
  mkdir((home.state + "/zeph").c_str(), 0755);
  std::ofstream(home.stateFile()) << "[Print Settings]\nprinter=Print to File\noutput-file-format=pdf\n";
  std::vector<std::string> env = home.env();
  // The toolkit's bridge makes its socket in the runtime folder, whose path
  // must stay short (a socket's name is limited). A critical message of the
  // toolkit, which a reader can bring about, ends the program.
  env.insert(env.end(), {"DBUS_SESSION_BUS_ADDRESS=" + reader.address(), "NO_AT_BRIDGE",
                         "XDG_RUNTIME_DIR=" + home.runtime.path(), "G_DEBUG=fatal-criticals"});
  ASSERT_NO_FATAL_FAILURE(startProgram({}, env, home.root));

  // Prints on the dialog's Print and tells whether the page was A5 landscape.
  const auto printsA5Landscape = [&] {
    if (!reader.press("Print")) return false;
    double w = 0, h = 0;
    int pages = 0;
    if (!waitFor([&] { return pageSize(x.display(), home.output(), w, h, pages); }, 10s)) return false;
    std::remove(home.output().c_str());
    return std::abs(w - 595.28) < 0.5 && std::abs(h - 419.53) < 0.5;
  };

  clickControl(207);
  ASSERT_TRUE(reader.waitUntilReady(20s)) << "no print dialog with its printer chosen";
  ASSERT_TRUE(reader.choose("Paper size:", "A5"));
  ASSERT_TRUE(reader.choose("Orientation:", "Landscape"));
  EXPECT_TRUE(waitFor([&] { return reader.shown("Orientation:") == "Landscape"; }, 5s));
  EXPECT_EQ(reader.shown("Paper size:"), "A5");
  ASSERT_TRUE(printsA5Landscape()) << (zeph.running() ? "" : "the program ended");
  EXPECT_NE(fileText(home.stateFile()).find("Orientation=landscape"), std::string::npos) << fileText(home.stateFile());

  for (const bool restart : {true, false}) {
    SCOPED_TRACE(restart ? "after a restart" : "in the same run");
    if (restart) {
      xdo({"windowfocus", wid});
      xdo({"key", "Escape"});
      ASSERT_EQ(zeph.wait(10s), 0);
      std::remove(tracePath.c_str());
      ASSERT_NO_FATAL_FAILURE(startProgram({}, env, home.root));
    }
    clickControl(207);
    ASSERT_TRUE(reader.waitUntilReady(20s)) << "no print dialog with its printer chosen";
    EXPECT_EQ(reader.shown("Paper size:"), "A5");
    EXPECT_EQ(reader.shown("Orientation:"), "Landscape");
    EXPECT_TRUE(printsA5Landscape()) << (zeph.running() ? "" : "the program ended");
  }
  xdo({"windowfocus", wid});
  xdo({"key", "Escape"});
  EXPECT_EQ(zeph.wait(10s), 0);
}

// On a screen of scale 2 the window is twice the dialog's size in device
// pixels and the layer's surface fills it: the chart's mid line runs the
// whole chart width, two device pixels thick.
TEST_F(DesktopRun, ScaledScreenShowsTheWholeSurface) {
  ASSERT_NO_FATAL_FAILURE(startProgram({}, {"GDK_SCALE=2"}));
  long clientW = 0, clientH = 0;
  Rect chart;
  for (const auto& l : trace()) {
    if (isCall(l, "HostFirstFrame")) clientW = numberIn(l, "w"), clientH = numberIn(l, "h");
    if (isCall(l, "MoveWindow") && stringIn(l, "class") == "BIO_wnd")
      chart = {numberIn(l, "x"), numberIn(l, "y"), numberIn(l, "w"), numberIn(l, "h")};
  }
  ASSERT_GT(clientW, 0);
  ASSERT_GT(chart.w, 0);
  settle();
  const std::string geometry = runTool(x.display(), {"xdotool", "getwindowgeometry", wid});
  // Twice the layer's size in device pixels; the toolkit may hold a window
  // that is wider than the 1024 x 768 screen to the screen's size.
  const long wantW = std::min<long>(2 * clientW, 1024), wantH = std::min<long>(2 * clientH, 768);
  const bool exact =
      geometry.find(std::to_string(2 * clientW) + "x" + std::to_string(2 * clientH)) != std::string::npos;
  const bool held = geometry.find(std::to_string(wantW) + "x" + std::to_string(wantH)) != std::string::npos;
  EXPECT_TRUE(exact || held) << geometry;

  const std::string ppm = runTool(x.display(), {"import", "-window", wid, "-depth", "8", "ppm:-"});
  std::istringstream in(ppm);
  std::string magic;
  int w = 0, h = 0, maxval = 0;
  in >> magic >> w >> h >> maxval;
  in.get();
  ASSERT_EQ(magic, "P6");
  const std::size_t header = static_cast<std::size_t>(in.tellg());
  ASSERT_EQ(ppm.size(), header + static_cast<std::size_t>(w) * h * 3);
  auto dark = [&](long px, long py) {
    const auto* p = reinterpret_cast<const unsigned char*>(ppm.data() + header + (py * w + px) * 3);
    return p[0] < 100 && p[1] < 100 && p[2] < 100;
  };
  const long left = 2 * (chart.x - originX), mid = 2 * (chart.y - originY + chart.h / 2);
  // The window may reach past the screen's edge; what is on the screen counts.
  const long right = std::min<long>(left + 2 * chart.w, w);
  ASSERT_GT(right - left, 200);
  ASSERT_LT(mid + 1, h);
  long onMid = 0;
  for (long px = left; px < right; ++px) onMid += dark(px, mid) && dark(px, mid + 1);
  // Less the grey day frames and the curves that cross it.
  EXPECT_GT(onMid, (right - left) * 8 / 10);

  xdo({"windowfocus", wid});
  xdo({"key", "Escape"});
  EXPECT_EQ(zeph.wait(10s), 0);
}

// The desktop's text scale (here GDK_DPI_SCALE, as GTK reports it) is the
// layer's logical resolution: the dialog font, its dialog units and the
// dialog grow with it. Pixels per dialog unit are whole pixels per 4 units
// across and 8 down, so each may be a pixel off the scaled one; at scale 1
// the dialog keeps its pixels exactly.
//
// Every text of the window grows with it: the controls' texts by their
// points, the links' by the scale, the chart's with the chart's width. Each
// text's cell (its height as the layer measures and draws it) grows by the
// scale give or take the rounding to whole pixels of the font size, of the
// cell and of the dialog units (which the chart's width follows).
TEST_F(DesktopRun, TextScaleGrowsTheDialogAndEveryText) {
  constexpr long kWidthUnits = 308, kHeightUnits = 192;  // BIODLG's size
  struct Case {
    const char* scale;
    double factor;
  };
  // A push button, a group box, the two links, and the chart's counts,
  // legend and month name.
  const char* const texts[] = {
      "Печать", "Дата рожд.", "http://zeph.example.org/", "zeph@example.org", "Состояния:", "Дней прожито: 10338",
      "июль"};
  std::map<std::string, long> unscaled;
  for (const Case c : {Case{"1", 1.0}, Case{"1.25", 1.25}, Case{"1.5", 1.5}}) {
    SCOPED_TRACE(c.scale);
    std::remove(tracePath.c_str());
    ASSERT_NO_FATAL_FAILURE(startProgram({}, {std::string("GDK_DPI_SCALE=") + c.scale}));
    long clientW = 0, clientH = 0;
    for (const auto& l : trace())
      if (isCall(l, "HostFirstFrame")) clientW = numberIn(l, "w"), clientH = numberIn(l, "h");
    // At scale 1 the font gives base units of 7 x 13.
    EXPECT_NEAR(4 * unitX, 7 * c.factor, 1.0);
    EXPECT_NEAR(8 * unitY, 13 * c.factor, 1.0);
    if (c.factor == 1.0) {
      EXPECT_EQ(clientW, 539);
      EXPECT_EQ(clientH, 312);
    } else {
      EXPECT_NEAR(clientW, 539 * c.factor, kWidthUnits / 4.0);
      EXPECT_NEAR(clientH, 312 * c.factor, kHeightUnits / 8.0);
    }
    // The client area is the template's size in the base units measured.
    const long baseX = std::lround(4 * unitX), baseY = std::lround(8 * unitY);
    EXPECT_EQ(clientW, std::lround(kWidthUnits * baseX / 4.0));
    EXPECT_EQ(clientH, std::lround(kHeightUnits * baseY / 8.0));
    settle();
    screenshot(std::string("text-scale-") + c.scale);
    // The cell of each text as last drawn (the record's own "height", after
    // the font's).
    std::map<std::string, long> cells;
    for (const auto& l : trace()) {
      if (!isCall(l, "TextOut")) continue;
      const auto at = l.rfind("\"height\":");
      cells[stringIn(l, "text")] = std::strtol(l.c_str() + at + 9, nullptr, 10);
    }
    for (const std::string text : texts) {
      ASSERT_GT(cells[text], 0) << text << " was not drawn";
      if (c.factor == 1.0) {
        unscaled[text] = cells[text];
        continue;
      }
      const double growth = static_cast<double>(cells[text]) / static_cast<double>(unscaled[text]);
      EXPECT_GE(growth, 1 + 0.4 * (c.factor - 1)) << text << ": " << unscaled[text] << " -> " << cells[text];
      EXPECT_LE(growth, 1 + 1.6 * (c.factor - 1)) << text << ": " << unscaled[text] << " -> " << cells[text];
    }
    xdo({"windowfocus", wid});
    xdo({"key", "Escape"});
    EXPECT_EQ(zeph.wait(10s), 0);
  }
}

// The width of `text` in a font, as Pango lays it out at 96 dpi.
int textWidthIn(const std::string& text, const char* font) {
  PangoFontMap* map = pango_cairo_font_map_get_default();
  PangoContext* context = pango_font_map_create_context(map);
  pango_cairo_context_set_resolution(context, 96);
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* desc = pango_font_description_from_string(font);
  pango_layout_set_font_description(layout, desc);
  pango_layout_set_text(layout, text.c_str(), -1);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  pango_font_description_free(desc);
  g_object_unref(layout);
  g_object_unref(context);
  return w;
}

// A rejected date shows the layer's message box in a window of its own;
// its loop runs nested in the dialog's, and Enter on it comes back. The box
// has no owner, yet it stands over the dialog as a dialog of it, with no
// taskbar entry, and stays modeless as the layer has it; it is wide enough
// for its whole caption in the desktop's title font (a large one here).
TEST_F(DesktopRun, DateErrorBoxStandsOverTheDialogWithItsWholeCaption) {
  const support::TempDir configDir("config");
  const std::string config = configDir.path().string();
  const std::string gtkDir = config + "/gtk-3.0";
  mkdir(gtkDir.c_str(), 0755);
  std::ofstream(gtkDir + "/settings.ini") << "[Settings]\ngtk-font-name = DejaVu Sans 16\n";
  ASSERT_NO_FATAL_FAILURE(startProgram({}, {std::string("XDG_CONFIG_HOME=") + config}));
  settle();
  auto windows = [&] {
    std::istringstream ids(runTool(x.display(), {"xdotool", "search", "--name", "Биоритмы для Windows"}));
    std::vector<std::string> found;
    for (std::string id; ids >> id;) found.push_back(id);
    return found;
  };
  ASSERT_EQ(windows().size(), 1u);

  xdo({"mousemove", "--window", wid, "5", "5"});
  xdo({"windowfocus", wid});
  xdo({"key", "Tab", "Tab", "Home", "shift+End"});
  xdo({"type", "31"});
  xdo({"key", "Tab", "Home", "shift+End"});
  xdo({"type", "4"});
  xdo({"key", "Return"});  // 31 April: rejected
  std::string box;
  EXPECT_TRUE(waitFor(
      [&] {
        for (const auto& id : windows())
          if (id != wid) box = id;
        return !box.empty();
      },
      10s));
  ASSERT_FALSE(box.empty()) << "no message box window";
  bool boxTraced = false;
  for (const auto& l : trace()) boxTraced |= isCall(l, "MessageBox");
  EXPECT_TRUE(boxTraced);
  settle();
  screenshot("8-date-error");

  const std::string transientFor = runTool(x.display(), {"xprop", "-id", box, "WM_TRANSIENT_FOR"});
  const auto hex = transientFor.find("0x");
  ASSERT_NE(hex, std::string::npos) << transientFor;
  EXPECT_EQ(std::strtol(transientFor.c_str() + hex, nullptr, 16), std::strtol(wid.c_str(), nullptr, 10))
      << transientFor;
  const std::string state = runTool(x.display(), {"xprop", "-id", box, "_NET_WM_STATE"});
  EXPECT_NE(state.find("_NET_WM_STATE_SKIP_TASKBAR"), std::string::npos) << state;
  EXPECT_EQ(state.find("_NET_WM_STATE_MODAL"), std::string::npos) << state;
  const std::string type = runTool(x.display(), {"xprop", "-id", box, "_NET_WM_WINDOW_TYPE"});
  EXPECT_NE(type.find("_NET_WM_WINDOW_TYPE_DIALOG"), std::string::npos) << type;

  const std::string geometry = runTool(x.display(), {"xdotool", "getwindowgeometry", box});
  const auto at = geometry.find("Geometry: ");
  ASSERT_NE(at, std::string::npos) << geometry;
  const long boxW = std::strtol(geometry.c_str() + at + 10, nullptr, 10);
  EXPECT_GE(boxW, textWidthIn("Биоритмы для Windows", "DejaVu Sans Bold 16")) << geometry;

  xdo({"windowfocus", box});
  xdo({"key", "Return"});
  EXPECT_TRUE(waitFor([&] { return windows().size() == 1; }, 10s));
  xdo({"windowfocus", wid});
  xdo({"key", "Escape"});
  EXPECT_EQ(zeph.wait(10s), 0);
}

// Copy and paste go through the desktop's clipboard: the calculation day
// copied into the month field gives 5.5.2001, which starts with 19 April.
TEST_F(DesktopRun, CopyAndPasteThroughTheClipboard) {
  ASSERT_NO_FATAL_FAILURE(startProgram({}, {}));
  settle();
  xdo({"mousemove", "--window", wid, "5", "5"});
  xdo({"windowfocus", wid});
  const std::size_t mark = trace().size();
  xdo({"key", "Tab", "Tab", "Home", "shift+End", "ctrl+c"});
  xdo({"key", "Tab", "Home", "shift+End", "ctrl+v"});
  xdo({"key", "Return"});
  EXPECT_TRUE(waitFor([&] { return firstMonthAfter(trace(), mark) == "апрель"; }, 10s));
  settle();
  screenshot("9-pasted");
  xdo({"key", "Escape"});
  EXPECT_EQ(zeph.wait(10s), 0);
}

// Paste with such an owner gives up after a short wait: the keys typed
// meanwhile are not lost, and Escape still closes the window at once.
TEST_F(DesktopRun, PasteGivesUpOnAClipboardOwnerThatNeverAnswers) {
  ASSERT_NO_FATAL_FAILURE(startProgram({}, {}));
  settle();
  const SilentClipboardOwner owner(x.display());
  ASSERT_TRUE(owner.owns());
  xdo({"mousemove", "--window", wid, "5", "5"});
  xdo({"windowfocus", wid});
  const std::size_t mark = trace().size();
  xdo({"key", "Tab", "Tab", "Home", "shift+End", "ctrl+v"});
  xdo({"type", "25"});
  xdo({"key", "Return"});
  EXPECT_TRUE(waitFor([&] { return firstMonthAfter(trace(), mark) == "июль"; }, 10s))
      << "the keys after Paste did not arrive: 25.7.2001 starts with 9 July";
  xdo({"key", "Escape"});
  EXPECT_EQ(zeph.wait(10s), 0) << "Escape did not close";
}

// The pastes queued behind one that gave up give up with it: ten Ctrl+V
// cost the silent owner one request, not ten waits of their own, and the
// keys after them come at once. A paste made once all that was handled asks
// again, and Escape queued behind it still closes the window.
TEST_F(DesktopRun, PastesQueuedBehindOneThatGaveUpGiveUpWithIt) {
  ASSERT_NO_FATAL_FAILURE(startProgram({}, {}));
  settle();
  SilentClipboardOwner owner(x.display());
  ASSERT_TRUE(owner.owns());
  xdo({"mousemove", "--window", wid, "5", "5"});
  xdo({"windowfocus", wid});
  const std::size_t mark = trace().size();
  xdo({"key", "Tab", "Tab", "Home", "shift+End"});
  xdo({"key", "ctrl+v", "ctrl+v", "ctrl+v", "ctrl+v", "ctrl+v", "ctrl+v", "ctrl+v", "ctrl+v", "ctrl+v", "ctrl+v"});
  xdo({"type", "25"});
  xdo({"key", "Return"});
  // Ten waits of their own would take 20 s.
  EXPECT_TRUE(waitFor([&] { return firstMonthAfter(trace(), mark) == "июль"; }, 10s))
      << "the keys after the pastes did not arrive: 25.7.2001 starts with 9 July";
  EXPECT_EQ(owner.requestsSeen(), 1) << "each queued paste asked the owner again";

  xdo({"key", "ctrl+v"});
  EXPECT_TRUE(waitFor([&] { return owner.requestsSeen() == 2; }, 10s)) << "a later paste did not ask again";
  xdo({"key", "Escape"});
  EXPECT_EQ(zeph.wait(10s), 0) << "Escape did not close";
  EXPECT_EQ(owner.requestsSeen(), 2);
}

// --print-to naming a FIFO that nobody reads: Print is refused at once with
// the reason in a message box, and the window stays alive.
TEST_F(DesktopRun, PrintingToAFifoIsRefusedWithoutFreezingTheWindow) {
  const std::string fifo = out + "/" + testName + ".fifo";
  std::remove(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  ASSERT_NO_FATAL_FAILURE(startProgram({"--print-to", fifo}, {}));
  settle();
  clickControl(207);
  std::string box;
  EXPECT_TRUE(waitFor(
      [&] {
        for (const auto& l : trace())
          if (isCall(l, "MessageBox")) box = l;
        return !box.empty();
      },
      10s))
      << "Print did not come back";
  EXPECT_NE(stringIn(box, "text").find("это канал, а не обычный файл"), std::string::npos) << box;
  settle();
  xdo({"key", "Return"});  // the box's OK
  EXPECT_TRUE(waitFor(
      [&] {
        const std::string ids = runTool(x.display(), {"xdotool", "search", "--name", "Биоритмы для Windows"});
        return std::count(ids.begin(), ids.end(), '\n') == 1;
      },
      10s))
      << "the box did not go";
  xdo({"windowfocus", wid});
  xdo({"key", "Escape"});
  EXPECT_EQ(zeph.wait(10s), 0);
  struct stat st {};
  EXPECT_EQ(::stat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  std::remove(fifo.c_str());
}

// Alt went down in the window and came up in another one (Alt+Tab and
// back): the dialog's keys still work, with no tap of Alt first.
TEST_F(DesktopRun, KeysWorkAfterAltWasReleasedInAnotherWindow) {
  if (!programExists("xmessage")) GTEST_SKIP() << "xmessage is not installed";
  ASSERT_NO_FATAL_FAILURE(startProgram({}, {}));
  settle();
  Child other({"xmessage", "-name", "zephother", "another window"}, {"DISPLAY=" + x.display()});
  std::string otherId;
  ASSERT_TRUE(waitFor(
      [&] {
        otherId = runTool(x.display(), {"xdotool", "search", "--classname", "zephother"});
        if (const auto nl = otherId.find('\n'); nl != std::string::npos) otherId.resize(nl);
        return !otherId.empty();
      },
      20s));
  xdo({"mousemove", "--window", wid, "5", "5"});
  xdo({"windowfocus", "--sync", wid});
  // The server sends the program its events in order: Alt down, the focus
  // gone, the focus back (Alt came up in the other window).
  xdo({"keydown", "alt"});
  xdo({"windowfocus", "--sync", otherId});
  xdo({"keyup", "alt"});
  xdo({"windowfocus", "--sync", wid});
  // Tab twice from Calculate reaches the calculation day: 25 and Enter.
  const std::size_t mark = trace().size();
  xdo({"key", "Tab", "Tab", "Home", "shift+End"});
  xdo({"type", "25"});
  xdo({"key", "Return"});
  EXPECT_TRUE(waitFor([&] { return firstMonthAfter(trace(), mark) == "июль"; }, 10s)) << "Tab did not move the focus";
  screenshot("keys-after-alt");
  xdo({"key", "Escape"});
  EXPECT_EQ(zeph.wait(10s), 0) << "Escape did not close";
}

// The X server goes away under the running program: it says so and ends
// with the code for a lost display (3), not silently.
TEST_F(DesktopRun, ALostDisplayIsSaidAndEndsWithItsCode) {
  ASSERT_TRUE(x.ok());
  errPath = out + "/" + testName + ".stderr.txt";
  const int errFd = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(errFd, 0);
  zeph =
      Child({exe, "16031973"},
            {"DISPLAY=" + x.display(), "WIN16_TRACE=" + tracePath, "NO_AT_BRIDGE=1", "LC_ALL=C.UTF-8"}, -1, {}, errFd);
  ::close(errFd);
  ASSERT_FALSE(findWindow("Биоритмы для Windows").empty());
  settle();
  x.stop();
  EXPECT_EQ(zeph.wait(20s), 3);
  const auto err = readLines(errPath);
  bool said = false;
  for (const auto& l : err) said = said || l.find("zeph: lost the connection to the display") != std::string::npos;
  EXPECT_TRUE(said) << (err.empty() ? "nothing on stderr" : err.front());
}

// A click on the home-page link in a real window opens it through the
// desktop's handler and is traced, as under the headless host. The desktop
// here has no handler for web addresses, so nothing is launched.
TEST_F(DesktopRun, ALinkOpenedInARealWindowIsTraced) {
  const support::TempDir homeDir("link");
  const std::string h = homeDir.path().string();
  ASSERT_NO_FATAL_FAILURE(startProgram({}, {"HOME=" + h, "XDG_DATA_HOME=" + h, "XDG_DATA_DIRS=" + h,
                                            "XDG_CONFIG_HOME=" + h, "XDG_CONFIG_DIRS=" + h, "BROWSER=true"}));
  settle();
  Rect link;
  bool found = false;
  for (const auto& l : trace())
    if (!found && isCall(l, "CreateWindow") && stringIn(l, "class") == "HREF_wnd") {
      link = {numberIn(l, "x"), numberIn(l, "y"), numberIn(l, "w"), numberIn(l, "h")};
      found = true;
    }
  ASSERT_TRUE(found) << "no link label";
  xdo({"mousemove", "--window", wid, std::to_string(link.x - originX + 4), std::to_string(link.y - originY + 4)});
  xdo({"click", "1"});
  std::string opened;
  EXPECT_TRUE(waitFor(
      [&] {
        for (const auto& l : trace())
          if (isCall(l, "ShellOpen")) opened = l;
        return !opened.empty();
      },
      10s));
  EXPECT_EQ(stringIn(opened, "host"), "gtk") << opened;
  EXPECT_NE(stringIn(opened, "target").find("http"), std::string::npos) << opened;
  EXPECT_NE(numberIn(opened, "result"), -99999) << opened;
  xdo({"key", "Escape"});
  EXPECT_EQ(zeph.wait(10s), 0);
}

// The links take no part in the tab order: the Menu key or Shift+F10 gives
// a keyboard user a menu of them, and choosing an item opens its link once,
// through the link's own click. Escape closes the menu, not the dialog.
TEST_F(DesktopRun, TheLinksMenuOpensEachLinkFromTheKeyboard) {
  const support::TempDir homeDir("links-menu");
  const std::string h = homeDir.path().string();
  ASSERT_NO_FATAL_FAILURE(startProgram({}, {"HOME=" + h, "XDG_DATA_HOME=" + h, "XDG_DATA_DIRS=" + h,
                                            "XDG_CONFIG_HOME=" + h, "XDG_CONFIG_DIRS=" + h, "BROWSER=true"}));
  settle();
  // The menu is a second shown window of the program.
  const auto menuShown = [&] {
    const std::string ids = runTool(x.display(), {"xdotool", "search", "--onlyvisible", "--class", "zeph"});
    return std::count(ids.begin(), ids.end(), '\n') >= 2;
  };
  const auto opened = [&] {
    std::vector<std::string> targets;
    for (const auto& l : trace())
      if (isCall(l, "ShellOpen")) targets.push_back(stringIn(l, "target"));
    return targets;
  };
  struct Choice {
    std::string key;
    std::vector<std::string> keys;  // in the menu
    std::string target;
  };
  const Choice choices[] = {
      {"shift+F10", {"Return"}, "http://zeph.example.org/"},
      {"Menu", {"Down", "Return"}, "mailto:zeph@example.org?Subject=ZEPH"},
  };
  std::size_t count = 0;
  for (const Choice& c : choices) {
    SCOPED_TRACE(c.key);
    xdo({"key", c.key});
    ASSERT_TRUE(waitFor(menuShown, 10s)) << "no menu";
    screenshot("menu-" + c.key);
    for (const std::string& k : c.keys) xdo({"key", k});
    ASSERT_TRUE(waitFor([&] { return opened().size() > count; }, 10s)) << "nothing opened";
    settle();
    const std::vector<std::string> now = opened();
    ASSERT_EQ(now.size(), count + 1) << "one choice opens once";
    EXPECT_EQ(now.back(), c.target);
    EXPECT_FALSE(menuShown());
    count = now.size();
  }
  xdo({"key", "Menu"});
  ASSERT_TRUE(waitFor(menuShown, 10s));
  xdo({"key", "Escape"});
  EXPECT_TRUE(waitFor([&] { return !menuShown(); }, 10s));
  settle();
  EXPECT_TRUE(zeph.running());
  EXPECT_EQ(opened().size(), count);
  xdo({"key", "Escape"});
  EXPECT_EQ(zeph.wait(10s), 0);
}

// A window destroyed on the display by something else (a tool, a window
// manager going away) ends the program as the system Close would, instead
// of leaving it running with nothing on the screen.
TEST_F(DesktopRun, WindowDestroyedFromOutsideEndsTheProgram) {
  ASSERT_NO_FATAL_FAILURE(startProgram({}, {}));
  settle();
  xdo({"windowclose", wid});
  EXPECT_EQ(zeph.wait(10s), 0);
}

}  // namespace
}  // namespace e2e
