// The zeph binary on the headless host: where the birth date comes from,
// today's date under faketime, the navigation and the date-error box seen
// through the trace, and the snapshot of the dialog as it first appears.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/fake_time.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string ZephExe() {
  if (const char* exe = std::getenv("ZEPH_EXE"); exe != nullptr && *exe != '\0') return exe;
  return std::string(ZEPH_BINARY_DIR) + "/app/zeph";
}

struct ZephRun {
  std::vector<std::string> args;
  std::string script;    // input script lines; empty: --snapshot only
  std::string ini;       // zeph.ini contents; empty: no file
  std::string fakeDate;  // "2001-04-30"; empty: the real clock
};

struct Result {
  int exitCode = -1;
  std::string stderrText;
  std::vector<json> trace;
  fs::path snapshot;
};

class ZephProgram : public testing::Test {
 protected:
  void SetUp() override {
    temp_.emplace();
    dir_ = temp_->path();
  }
  void TearDown() override { temp_.reset(); }

  Result run(const ZephRun& r) {
    Result res;
    const fs::path windir = dir_ / "windows";
    fs::create_directories(windir);
    fs::remove(windir / "zeph.ini");
    if (!r.ini.empty()) std::ofstream(windir / "zeph.ini") << r.ini;
    const fs::path trace = dir_ / "trace.jsonl";
    const fs::path err = dir_ / "stderr.txt";
    res.snapshot = dir_ / "first.png";
    fs::remove(trace);

    std::string cmd = "cd '" + dir_.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY WIN16_TRACE='" + trace.string() +
                      "' WIN16_WINDIR='" + windir.string() + "'";
    // The preloaded clock library comes before the sanitizer runtime; the
    // caller's sanitizer options stay (the test command's keep the allocator
    // from reading the clock under its lock, which deadlocks under faketime).
    // The library is preloaded directly: the faketime wrapper names a
    // semaphore by its process id, and one left by a killed wrapper stops
    // every later wrapper that gets the same id.
    if (!r.fakeDate.empty()) {
      EXPECT_FALSE(support::fakeTimeLibrary().empty()) << "faketime's library is not installed";
      cmd += " ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\" LD_PRELOAD='" +
             support::fakeTimeLibrary() + "' FAKETIME='@" + r.fakeDate + " 12:00:00' FAKETIME_DONT_FAKE_MONOTONIC=1";
    }
    cmd += " '" + ZephExe() + "'";
    if (!r.script.empty()) {
      std::ofstream(dir_ / "input.txt") << r.script;
      cmd += " --input '" + (dir_ / "input.txt").string() + "'";
    } else {
      cmd += " --snapshot '" + res.snapshot.string() + "'";
    }
    for (const auto& a : r.args) cmd += " '" + a + "'";
    cmd += " 2>'" + err.string() + "' </dev/null";
    const int status = std::system(cmd.c_str());
    res.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::stringstream e;
    e << std::ifstream(err).rdbuf();
    res.stderrText = e.str();
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) res.trace.push_back(json::parse(line, nullptr, false));
    return res;
  }

  std::optional<support::TempDir> temp_;  // dir_ is its path
  fs::path dir_;
};

// The window of a dialog control, by id, as the trace saw it created.
int HwndOf(const std::vector<json>& trace, const std::string& cls, int id) {
  for (const json& r : trace)
    if (r.value("call", "") == "CreateWindow" && r.value("class", "") == cls && r.value("id", -1) == id)
      return r.value("hwnd", 0);
  return 0;
}

// Every text drawn on a window, in order.
std::vector<std::string> TextsOn(const std::vector<json>& trace, int hwnd) {
  std::vector<std::string> texts;
  for (const json& r : trace)
    if (r.value("call", "") == "TextOut" && r.value("hwnd", 0) == hwnd) texts.push_back(r.value("text", ""));
  return texts;
}

std::string LastTextOn(const std::vector<json>& trace, int hwnd) {
  const auto texts = TextsOn(trace, hwnd);
  return texts.empty() ? "" : texts.back();
}

std::vector<json> CallsOf(const std::vector<json>& trace, const std::string& call) {
  std::vector<json> out;
  for (const json& r : trace)
    if (r.value("call", "") == call) out.push_back(r);
  return out;
}

bool Drew(const std::vector<std::string>& texts, const std::string& text) {
  return std::ranges::find(texts, text) != texts.end();
}

struct BirthCase {
  std::vector<std::string> args;
  std::string ini;
  const char* day;
  const char* month;
  const char* year;
};

TEST_F(ZephProgram, BirthFieldsComeFromTheCommandLineOrTheProfile) {
  const BirthCase cases[] = {
      {{"16031973"}, "", "16", "3", "1973"},
      {{"2", "11", "1999"}, "[BirthDate]\nYear=1980\n", "2", "11", "1999"},
      {{"16.03.1973"}, "[BirthDate]\nYear=1980\n", "16", "3", "1980"},
      {{}, "[BirthDate]\nDay=5\nMonth=7\n", "5", "7", "1973"},
      {{}, "", "16", "3", "1973"},
  };
  for (const BirthCase& c : cases) {
    SCOPED_TRACE(c.args.empty() ? std::string("(no arguments)") : c.args[0]);
    const Result res = run({c.args, "", c.ini, ""});
    ASSERT_EQ(res.exitCode, 0) << res.stderrText;
    EXPECT_EQ(LastTextOn(res.trace, HwndOf(res.trace, "EDIT", 100)), c.day);
    EXPECT_EQ(LastTextOn(res.trace, HwndOf(res.trace, "EDIT", 101)), c.month);
    EXPECT_EQ(LastTextOn(res.trace, HwndOf(res.trace, "EDIT", 102)), c.year);
  }
}

TEST_F(ZephProgram, TodayFromTheClockAndOneMonthForward) {
  const Result res = run({{"16031973"}, "click 204\nwait\n", "", "2001-04-30"});
  ASSERT_EQ(res.exitCode, 0) << res.stderrText;
  const int day = HwndOf(res.trace, "EDIT", 103), month = HwndOf(res.trace, "EDIT", 104),
            year = HwndOf(res.trace, "EDIT", 105);
  ASSERT_NE(month, 0);
  const auto monthTexts = TextsOn(res.trace, month);
  ASSERT_FALSE(monthTexts.empty());
  EXPECT_EQ(monthTexts.front(), "4") << "today is 30 April 2001";
  EXPECT_EQ(monthTexts.back(), "5");
  EXPECT_EQ(LastTextOn(res.trace, day), "30");
  EXPECT_EQ(LastTextOn(res.trace, year), "2001");
  // The chart of 30 May shows the days up to the middle of June.
  int chart = 0;
  for (const json& r : CallsOf(res.trace, "CreateWindow"))
    if (r.value("class", "") == "BIO_wnd") chart = r.value("hwnd", 0);
  ASSERT_NE(chart, 0);
  EXPECT_TRUE(Drew(TextsOn(res.trace, chart), "\xD0\xB8\xD1\x8E\xD0\xBD\xD1\x8C"));  // "июнь"
  EXPECT_TRUE(CallsOf(res.trace, "MessageBox").empty());
}

TEST_F(ZephProgram, RejectedDateBeepsAndShowsTheDateErrorBox) {
  const std::string script =
      // Tab from Calculate past Close into the calculation day, which
      // selects its text.
      "key Tab\nkey Tab\ntype 31\n"
      "click 200\n"
      "key Enter\n"
      "close\n";
  const Result res = run({{"16031973"}, script, "", "2001-04-30"});
  ASSERT_EQ(res.exitCode, 0) << res.stderrText;
  const auto beeps = CallsOf(res.trace, "MessageBeep");
  ASSERT_EQ(beeps.size(), 1u);
  EXPECT_EQ(beeps[0].value("type", -1), 0x30);
  const auto boxes = CallsOf(res.trace, "MessageBox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].value("text", ""),
            "\xD0\x9E\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBA\xD0\xB0 \xD0\xB4\xD0\xB0\xD1\x82\xD1\x8B");
  EXPECT_EQ(boxes[0].value("caption", ""),
            "\xD0\x91\xD0\xB8\xD0\xBE\xD1\x80\xD0\xB8\xD1\x82\xD0\xBC\xD1\x8B \xD0\xB4\xD0\xBB\xD1\x8F Windows");
  EXPECT_EQ(boxes[0].value("style", -1), 0x40);
  EXPECT_EQ(boxes[0].value("owner", -1), 0);
  EXPECT_EQ(LastTextOn(res.trace, HwndOf(res.trace, "EDIT", 103)), "31") << "the typed day stays";
}

TEST_F(ZephProgram, SnapshotShowsTheDialogAsItFirstAppears) {
  const Result res = run({{"16031973"}, "", "", "2001-04-30"});
  ASSERT_EQ(res.exitCode, 0) << res.stderrText;
  cairo_surface_t* png = cairo_image_surface_create_from_png(res.snapshot.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << res.snapshot;
  const int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
  // The template is 308 x 192 dialog units: about 1.5 pixels a unit across.
  EXPECT_GT(w, 400);
  EXPECT_LT(w, 700);
  EXPECT_GT(h, 280);
  EXPECT_LT(h, 520);
  // Blue pixels of the link labels and a mostly white chart below them.
  const unsigned char* data = cairo_image_surface_get_data(png);
  const std::ptrdiff_t stride = cairo_image_surface_get_stride(png);
  constexpr std::ptrdiff_t kBytesPerPixel = 4;  // ARGB32
  int blue = 0, white = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = data + y * stride + x * kBytesPerPixel;
      if (p[0] > 200 && p[1] < 80 && p[2] < 80) ++blue;
      if (p[0] == 255 && p[1] == 255 && p[2] == 255 && y > h / 2) ++white;
    }
  cairo_surface_destroy(png);
  EXPECT_GT(blue, 50);
  EXPECT_GT(white, w * h / 6);
  ASSERT_EQ(CallsOf(res.trace, "ShellOpen").size(), 0u);
}

}  // namespace
