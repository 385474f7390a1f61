// The Debian package, as the test fixture package_deb made it with CPack
// from this tree (ZEPH_DEB; the environment's ZEPH_DEB names another, such
// as the one scripts/package.sh wrote): its control data, its files unpacked into a scratch root with
// dpkg-deb, the unpacked program run headless, and the verdicts of the tools
// made for each file (desktop-file-validate, appstreamcli, man, lintian).
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/temp_dir.h"
#include "support/x_session.h"

namespace {

struct Shell {
  int code = -1;
  std::string out;  // stdout and stderr together
};

// Runs a shell command; its exit code and output.
Shell run(const std::string& cmd) {
  Shell r;
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::map<std::string, std::string> desktopKeys(const std::string& text) {
  std::map<std::string, std::string> keys;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (const auto eq = line.find('='); eq != std::string::npos && line[0] != '#' && line[0] != '[')
      keys[line.substr(0, eq)] = line.substr(eq + 1);
  return keys;
}

class Package : public ::testing::Test {
 protected:
  // The package is unpacked once for all the tests.
  static void SetUpTestSuite() {
    const char* other = std::getenv("ZEPH_DEB");
    debPath = other && *other ? other : ZEPH_DEB;
    if (access(debPath.c_str(), R_OK) != 0) return;
    dir = std::make_unique<support::TempDir>("unpacked");
    root = dir->path().string();
    unpacked = run("dpkg-deb -x '" + debPath + "' '" + root + "'").code == 0;
  }
  static void TearDownTestSuite() { dir.reset(); }
  void SetUp() override {
    // Under ctest (ZEPH_EXE set) the fixture has made the package; by hand it may not be there.
    if (access(debPath.c_str(), R_OK) != 0) {
      if (std::getenv("ZEPH_EXE") || std::getenv("ZEPH_DEB")) FAIL() << "no package " << debPath;
      GTEST_SKIP() << "no package " << debPath << " (ctest's package_deb makes it)";
    }
    ASSERT_TRUE(unpacked) << "dpkg-deb -x failed on " << debPath;
  }
  static std::string field(const std::string& name) {
    Shell r = run("dpkg-deb -f '" + debPath + "' " + name);
    while (!r.out.empty() && r.out.back() == '\n') r.out.pop_back();
    return r.out;
  }

  static std::string debPath, root;
  static std::unique_ptr<support::TempDir> dir;
  static bool unpacked;
};
std::string Package::debPath, Package::root;
std::unique_ptr<support::TempDir> Package::dir;
bool Package::unpacked = false;

TEST_F(Package, ControlNamesRuntimePackagesAndTheFonts) {
  EXPECT_EQ(field("Package"), "zeph");
  EXPECT_EQ(field("Version"), ZEPH_VERSION);
  EXPECT_EQ(field("Architecture"), run("dpkg --print-architecture").out.substr(0, field("Architecture").size()));
  const std::string depends = field("Depends");
  // Each dependency is a package name, perhaps with a version.
  std::vector<std::string> names;
  const std::regex entry(R"(([a-z0-9][a-z0-9+.-]+)(\s*\([^)]*\))?)");
  for (std::sregex_iterator it(depends.begin(), depends.end(), entry), end; it != end; ++it) names.push_back((*it)[1]);
  ASSERT_FALSE(names.empty()) << depends;
  auto has = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) != names.end(); };
  EXPECT_TRUE(has("fonts-liberation2")) << depends;
  EXPECT_TRUE(has("libgtk-3-0")) << depends;  // from dpkg-shlibdeps, as are the rest
  EXPECT_TRUE(has("libcairo2")) << depends;
  EXPECT_TRUE(has("libc6")) << depends;
  for (const auto& n : names) {
    EXPECT_EQ(n.find("-dev"), std::string::npos) << n << " is a development package";
    EXPECT_EQ(n.find("gtest"), std::string::npos) << n;
    EXPECT_EQ(n.find("benchmark"), std::string::npos) << n;
  }
  EXPECT_EQ(field("Section"), "utils");
  EXPECT_EQ(field("Homepage"), "http://zeph.example.org/");
}

TEST_F(Package, HoldsTheProgramStrippedAndItsDesktopFiles) {
  const std::string exe = root + "/usr/bin/zeph";
  ASSERT_EQ(access(exe.c_str(), X_OK), 0);
  // Every ELF file of the package (the program, and any module it loads) is stripped.
  const Shell elves = run("cd '" + root + "' && find . -type f -exec file {} + | grep ': *ELF' | cut -d: -f1");
  ASSERT_NE(elves.out.find("./usr/bin/zeph\n"), std::string::npos) << elves.out;
  std::istringstream list(elves.out);
  for (std::string elf; std::getline(list, elf);) {
    const Shell file = run("file -b '" + root + "/" + elf + "'");
    EXPECT_NE(file.out.find(", stripped"), std::string::npos) << elf << ": " << file.out;
    EXPECT_EQ(run("readelf -S '" + root + "/" + elf + "' | grep -c -e '\\.symtab' -e '\\.debug_'").out, "0\n") << elf;
  }
  for (const char* path :
       {"/usr/share/applications/zeph.desktop", "/usr/share/metainfo/org.example.zeph.metainfo.xml",
        "/usr/share/icons/hicolor/scalable/apps/zeph.svg", "/usr/share/man/man1/zeph.1.gz",
        "/usr/share/doc/zeph/copyright", "/usr/share/doc/zeph/changelog.gz", "/usr/share/doc/zeph/README.md.gz",
        "/usr/share/doc/zeph/screen-readers.md.gz", "/usr/share/bash-completion/completions/zeph"})
    EXPECT_EQ(access((root + path).c_str(), R_OK), 0) << path;
  // Nothing of the build's own: no tests, benchmarks, headers or static libraries.
  const Shell all = run("cd '" + root + "' && find . -type f");
  EXPECT_EQ(all.out.find("test_"), std::string::npos) << all.out;
  EXPECT_EQ(all.out.find("bench_"), std::string::npos) << all.out;
  EXPECT_EQ(all.out.find(".h\n"), std::string::npos) << all.out;
  EXPECT_EQ(all.out.find(".a\n"), std::string::npos) << all.out;
  EXPECT_EQ(all.out.find("win16rc"), std::string::npos) << all.out;
}

// The unpacked program runs by itself: its version, and the dialog drawn
// headless at the size that the AppStream screenshot states.
TEST_F(Package, UnpackedProgramRunsHeadless) {
  const std::string exe = root + "/usr/bin/zeph";
  const Shell version = run("'" + exe + "' --version");
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out.rfind("zeph " ZEPH_VERSION "\n", 0), 0u) << version.out;

  const std::string shot = root + "/snapshot.png";
  const Shell r =
      run("cd '" + root + "' && env -u DISPLAY -u WAYLAND_DISPLAY '" + exe + "' --snapshot '" + shot + "' 16031973");
  ASSERT_EQ(r.code, 0) << r.out;
  cairo_surface_t* s = cairo_image_surface_create_from_png(shot.c_str());
  ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  cairo_surface_destroy(s);
  const std::string meta = support::readFile(root + "/usr/share/metainfo/org.example.zeph.metainfo.xml");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(meta, m, std::regex(R"re(<image type="source" width="(\d+)" height="(\d+)">)re")));
  EXPECT_EQ(std::stoi(m[1]), w);
  EXPECT_EQ(std::stoi(m[2]), h);
}

// With a display, the unpacked program opens its window: whatever the
// window needs (the GTK host) comes from the package's own layout. The X
// server is a private one with a window manager, as the other desktop
// tests have (it picks a free display itself: two test runs at once never
// take one number).
TEST_F(Package, UnpackedProgramOpensItsWindow) {
  for (const char* tool : {"Xvfb", e2e::kWindowManager, "xdotool", "xprop"})
    if (!e2e::programExists(tool)) GTEST_SKIP() << tool << " is not installed";
  const e2e::XServer x;
  ASSERT_TRUE(x.ok()) << "Xvfb did not start";
  const std::string exe = root + "/usr/bin/zeph", trace = root + "/window.trace.jsonl";
  // Start it, wait for its first frame, close it with Escape; the program's exit code is the script's.
  const std::string script =
      "WIN16_TRACE=\"$0\" NO_AT_BRIDGE=1 \"$1\" 16031973 & p=$!; i=0; "
      "until grep -q '\"call\":\"HostFirstFrame\"' \"$0\" 2>/dev/null; do "
      "i=$((i+1)); if [ $i -gt 300 ] || ! kill -0 $p 2>/dev/null; then kill $p 2>/dev/null; exit 99; fi; sleep 0.1; "
      "done; "
      "w=$(xdotool search --name 'Биоритмы для Windows' | head -n1); "
      // The window's icons, once the program has read them from the package's icon folder.
      "i=0; until xprop -len 1000000 -id \"$w\" _NET_WM_ICON | grep -q 'Icon (256 x 256)'; do "
      "i=$((i+1)); [ $i -gt 50 ] && break; sleep 0.1; done; "
      "xprop -len 1000000 -id \"$w\" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' > \"$0.icons\"; "
      "xdotool windowfocus --sync \"$w\" key Escape; wait $p";
  const Shell r = run("cd '" + root + "' && DISPLAY='" + x.display() + "' sh -c '" +
                      std::regex_replace(script, std::regex("'"), "'\\''") + "' '" + trace + "' '" + exe + "'");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(support::readFile(trace).find("\"call\":\"HostFirstFrame\""), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("CRITICAL"), std::string::npos) << r.out;
  // Every size of the icon that the package installs reaches the window.
  EXPECT_EQ(support::readFile(trace + ".icons"),
            "Icon (16 x 16)\nIcon (22 x 22)\nIcon (24 x 24)\nIcon (32 x 32)\nIcon (48 x 48)\nIcon (64 x 64)\n"
            "Icon (128 x 128)\nIcon (256 x 256)\n");
}

TEST_F(Package, DesktopEntryAndAppStreamFileValidate) {
  const std::string desktop = root + "/usr/share/applications/zeph.desktop";
  const Shell entry = run("desktop-file-validate '" + desktop + "'");
  EXPECT_EQ(entry.code, 0) << entry.out;
  EXPECT_EQ(entry.out, "");
  const auto keys = desktopKeys(support::readFile(desktop));
  for (const char* key : {"Name", "Name[ru]", "Comment", "Comment[ru]", "Keywords", "Keywords[ru]", "StartupWMClass"})
    EXPECT_FALSE(keys.contains(key) ? keys.at(key).empty() : true) << key;
  EXPECT_EQ(keys.at("Exec"), "zeph");
  EXPECT_EQ(keys.at("Icon"), "zeph");

  const std::string meta = root + "/usr/share/metainfo/org.example.zeph.metainfo.xml";
  // --no-net: the URLs are only checked for their form here.
  const Shell stream = run("appstreamcli validate --no-net --pedantic --no-color '" + meta + "'");
  EXPECT_EQ(stream.code, 0) << stream.out;
  EXPECT_EQ(stream.out.find("E:"), std::string::npos) << stream.out;
  EXPECT_EQ(stream.out.find("W:"), std::string::npos) << stream.out;
  const std::string text = support::readFile(meta);
  EXPECT_NE(text.find("<launchable type=\"desktop-id\">zeph.desktop</launchable>"), std::string::npos);
  EXPECT_NE(text.find("<release version=\"" ZEPH_VERSION "\""), std::string::npos);
  EXPECT_NE(text.find("<content_rating type=\"oars-1.1\"/>"), std::string::npos);
}

// Every size is a square PNG rendered from the SVGs, with the logo's black
// frame and middle line on white.
TEST_F(Package, IconsAtEverySizeFromTheScalableOne) {
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const std::string path =
        root + "/usr/share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/zeph.png";
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << path;
    EXPECT_EQ(cairo_image_surface_get_width(s), size);
    EXPECT_EQ(cairo_image_surface_get_height(s), size);
    cairo_surface_flush(s);
    const bool alpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    const unsigned char* data = cairo_image_surface_get_data(s);
    const std::ptrdiff_t stride = cairo_image_surface_get_stride(s);
    constexpr std::ptrdiff_t kBytesPerPixel = 4;  // ARGB32
    auto pixel = [&](double fx, double fy) {      // a point of the 32-unit design: opaque, its colour
      const int x = static_cast<int>(fx * size / 32), y = static_cast<int>(fy * size / 32);
      uint32_t v;
      std::memcpy(&v, data + y * stride + x * kBytesPerPixel, 4);
      return (alpha ? v : v | 0xff000000u);
    };
    // At every size the frame lies on whole pixels: from each edge inwards,
    // pure black, then pure white, with no grey of a frame cut by a pixel.
    auto edgeIsCrisp = [&](int x, int y, int dx, int dy) {
      uint32_t v = 0;
      for (; x >= 0 && y >= 0 && x < size && y < size; x += dx, y += dy) {
        std::memcpy(&v, data + y * stride + x * kBytesPerPixel, 4);
        v = alpha ? v : v | 0xff000000u;
        if (v != 0xff000000u) break;
      }
      return v == 0xffffffffu;
    };
    // The sides are probed below the bars, clear of the curves: two frames'
    // widths above the bottom edge.
    const int belowBars = size - 1 - 2 * ((size + 31) / 32);
    EXPECT_TRUE(edgeIsCrisp(0, belowBars, 1, 0)) << "the frame's left side";
    EXPECT_TRUE(edgeIsCrisp(size - 1, belowBars, -1, 0)) << "the frame's right side";
    EXPECT_TRUE(edgeIsCrisp(size / 2, 0, 0, 1)) << "the frame's top";
    EXPECT_TRUE(edgeIsCrisp(size / 2, size - 1, 0, -1)) << "the frame's bottom";
    if (size >= 32) {
      EXPECT_EQ(pixel(0.5, 16), 0xff000000u) << "the frame is black";
      EXPECT_EQ(pixel(23.5, 13.5), 0xff000000u) << "the middle line is opaque black";
      EXPECT_EQ(pixel(16, 25), 0xffffffffu) << "the inside is white";
    } else {
      // The small sizes are their own drawings on whole pixels, not a
      // scaled-down blur: a pure black frame, a white row inside it, and the
      // first of the bars (two pixels wide, on the row above that) pure green.
      auto at = [&](int x, int y) { return pixel(x * 32.0 / size + 0.01, y * 32.0 / size + 0.01); };
      const int bars = size == 16 ? 4 : 5, left = (size - (3 * bars - 1)) / 2;
      for (int i : {0, size / 2, size - 1}) {
        EXPECT_EQ(at(0, i), 0xff000000u) << "the frame at row " << i;
        EXPECT_EQ(at(i, size - 1), 0xff000000u) << "the frame at column " << i;
      }
      EXPECT_EQ(at(size / 2, size - 2), 0xffffffffu) << "the row inside the frame";
      EXPECT_EQ(at(left, size - 3), 0xff008000u) << "the first bar";
      EXPECT_EQ(at(left + 1, size - 3), 0xff008000u) << "the first bar";
    }
    cairo_surface_destroy(s);
  }
  const std::string svg = support::readFile(root + "/usr/share/icons/hicolor/scalable/apps/zeph.svg");
  EXPECT_NE(svg.find("viewBox=\"0 0 32 32\""), std::string::npos);
}

TEST_F(Package, ManualPageReadsWithoutWarnings) {
  const std::string page = root + "/usr/share/man/man1/zeph.1.gz";
  const Shell text = run("MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l '" + page + "' 2>&1 >/dev/null");
  EXPECT_EQ(text.out, "") << "groff's warnings";
  const Shell shown = run("MANWIDTH=80 LC_ALL=C.UTF-8 man -l '" + page + "'");
  ASSERT_EQ(shown.code, 0) << shown.out;
  for (const char* part : {"SYNOPSIS", "--snapshot FILE", "--version", "DDMMYYYY", "PROFILE FILE", "zeph.ini",
                           "INPUT SCRIPTS", "WIN16_TRACE", "WIN16_WINDIR", "EXIT STATUS", "FILES", "EXAMPLES",
                           "zeph " ZEPH_VERSION})  // NOLINT(bugprone-suspicious-missing-comma): the version line
    EXPECT_NE(shown.out.find(part), std::string::npos) << part;
}

// What --help lists, the manual page and the shell's completion know too;
// the manual names every file and variable that the program reads or writes,
// and --help sends the reader to the installed documentation.
TEST_F(Package, HelpManualAndCompletionCoverEveryOptionAndFile) {
  const Shell help = run("'" + root + "/usr/bin/zeph' --help");
  ASSERT_EQ(help.code, 0) << help.out;
  EXPECT_NE(help.out.find("man zeph"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("/usr/share/doc/zeph/"), std::string::npos) << help.out;
  std::vector<std::string> options;
  const std::regex option(R"(^  (-[a-zA-Z]|--[a-z-]+)(, (--[a-z-]+))?)");
  std::istringstream lines(help.out);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, option)) continue;
    options.push_back(m[1]);
    if (m[3].matched) options.push_back(m[3]);
  }
  ASSERT_GE(options.size(), 8u) << help.out;
  const Shell manual = run("MANWIDTH=200 LC_ALL=C.UTF-8 man -l '" + root + "/usr/share/man/man1/zeph.1.gz'");
  ASSERT_EQ(manual.code, 0) << manual.out;
  // The words that the completion offers after a dash: its compgen -W list.
  std::smatch words;
  const std::string script = support::readFile(root + "/usr/share/bash-completion/completions/zeph");
  ASSERT_TRUE(std::regex_search(script, words, std::regex("compgen -W '([^']*)'"))) << script;
  const std::string completion = " " + words[1].str() + " ";
  for (const std::string& o : options) {
    EXPECT_NE(manual.out.find(o), std::string::npos) << o << " is not in the manual page";
    EXPECT_NE(completion.find(" " + o + " "), std::string::npos) << o << " is not completed";
  }
  for (const char* name : {"zeph.ini", "print-settings.ini", "zeph.png", "WIN16_WINDIR", "XDG_CONFIG_HOME",
                           "XDG_STATE_HOME", "WIN16_TRACE", "DISPLAY", "WAYLAND_DISPLAY", "/usr/share/doc/zeph/"})
    EXPECT_NE(manual.out.find(name), std::string::npos) << name << " is not in the manual page";
}

// The licence: MIT, in Debian's machine-readable copyright file, in the
// AppStream data and in --version.
TEST_F(Package, LicenceIsMitEverywhere) {
  const std::string copyright = support::readFile(root + "/usr/share/doc/zeph/copyright");
  EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u);
  EXPECT_NE(copyright.find("\nFiles: *\n"), std::string::npos);
  EXPECT_NE(copyright.find("\nLicense: Expat\n Permission is hereby granted"), std::string::npos);
  const std::string meta = support::readFile(root + "/usr/share/metainfo/org.example.zeph.metainfo.xml");
  EXPECT_NE(meta.find("<project_license>MIT</project_license>"), std::string::npos);
  EXPECT_NE(meta.find("<metadata_license>CC0-1.0</metadata_license>"), std::string::npos);
  const Shell version = run("'" + root + "/usr/bin/zeph' --version");
  EXPECT_NE(version.out.find("MIT licence"), std::string::npos) << version.out;
  // The licence file of the source is the same licence, word for word.
  const std::string source = support::readFile(ZEPH_SOURCE_DIR "/LICENSE");
  EXPECT_NE(source.find("Permission is hereby granted, free of charge"), std::string::npos);
}

TEST_F(Package, LintianFindsNoError) {
  // lintian leaves its ELF cache in the temporary folder: give it one of its own.
  const support::TempDir scratch("lintian");
  const Shell lint =
      run("TMPDIR='" + scratch.path().string() + "' lintian --fail-on error --tag-display-limit 0 '" + debPath + "'");
  EXPECT_EQ(lint.code, 0) << lint.out;
  EXPECT_EQ(lint.out.find("\nE: "), std::string::npos) << lint.out;
  EXPECT_NE(lint.out.rfind("E: ", 0), 0u) << lint.out;
  if (!lint.out.empty()) std::printf("lintian says:\n%s", lint.out.c_str());
}

}  // namespace
