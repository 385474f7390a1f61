// `cmake --install` lays out the program, its desktop entry, AppStream file,
// icons and manual page under the prefix, and they fit together; the
// uninstall target takes all of it away again, and only the folders that
// the install made. The test's install keeps its record out of the build
// tree, which it leaves as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "support/files.h"
#include "support/temp_dir.h"

namespace {

// The keys of the [Desktop Entry] group.
std::map<std::string, std::string> desktopKeys(const std::string& text) {
  std::map<std::string, std::string> keys;
  std::istringstream in(text);
  bool inEntry = false;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      inEntry = line == "[Desktop Entry]";
      continue;
    }
    const auto eq = line.find('=');
    if (inEntry && eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return keys;
}

// Every file under `dir`, as paths relative to it, sorted.
std::string filesUnder(const std::string& dir) {
  std::string out;
  FILE* p = popen(("cd '" + dir + "' && find . -mindepth 1 | sort").c_str(), "r");
  if (!p) return out;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  pclose(p);
  return out;
}

// The width and height of a PNG: the signature, then the IHDR fields.
std::pair<unsigned, unsigned> pngSize(const std::string& png) {
  if (png.size() < 24 || png.substr(0, 8) != std::string("\x89PNG\r\n\x1a\n", 8)) return {0, 0};
  auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned>(static_cast<unsigned char>(png[at])) << 24) |
           (static_cast<unsigned char>(png[at + 1]) << 16) | (static_cast<unsigned char>(png[at + 2]) << 8) |
           static_cast<unsigned char>(png[at + 3]);
  };
  return {be32(16), be32(20)};
}

TEST(Install, PutsTheProgramAndItsDesktopFilesUnderThePrefixAndUninstallTakesThemAway) {
  const support::TempDir dir("prefix");
  const std::string prefix = dir.path().string();
  // Something of the user's own under the prefix, which the uninstall must
  // leave, and a folder that was there before, empty.
  ASSERT_EQ(mkdir((prefix + "/share").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((prefix + "/bin").c_str(), 0755), 0);
  std::ofstream(prefix + "/share/mine.txt") << "mine\n";
  const std::string manifest = ZEPH_BINARY_DIR "/install_manifest.txt", record = ZEPH_BINARY_DIR "/install_record.txt";
  const std::string manifestBefore = support::readFile(manifest), recordBefore = support::readFile(record);
  const std::string ownRecord = prefix + ".record";
  setenv("ZEPH_INSTALL_RECORD", ownRecord.c_str(), 1);
  const std::string cmd = "cmake --install '" ZEPH_BINARY_DIR "' --prefix '" + prefix + "' >/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  const std::string exe = prefix + "/bin/zeph";
  EXPECT_EQ(access(exe.c_str(), X_OK), 0) << exe;

  const auto keys = desktopKeys(support::readFile(prefix + "/share/applications/zeph.desktop"));
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.at("Type"), "Application");
  EXPECT_EQ(keys.at("Exec"), "zeph");
  EXPECT_EQ(keys.at("Icon"), "zeph");
  EXPECT_EQ(keys.at("Terminal"), "false");
  EXPECT_EQ(keys.count("Name"), 1u);

  for (unsigned size : {16u, 22u, 24u, 32u, 48u, 64u, 128u, 256u}) {
    const std::string png = support::readFile(prefix + "/share/icons/hicolor/" + std::to_string(size) + "x" +
                                              std::to_string(size) + "/apps/zeph.png");
    EXPECT_EQ(pngSize(png), std::make_pair(size, size)) << size;
  }
  EXPECT_NE(support::readFile(prefix + "/share/icons/hicolor/scalable/apps/zeph.svg").find("<svg"), std::string::npos);
  EXPECT_NE(
      support::readFile(prefix + "/share/metainfo/org.example.zeph.metainfo.xml").find("<id>org.example.zeph</id>"),
      std::string::npos);
  EXPECT_EQ(support::readFile(prefix + "/share/man/man1/zeph.1.gz").substr(0, 2), "\x1f\x8b");

  // The installed program finds its GTK host module: with a display named
  // that does not exist, it gets as far as trying to open it.
  const std::string errFile = prefix + ".err";
  const std::string run = "env -u WAYLAND_DISPLAY DISPLAY=:4093 '" + exe + "' 16031973 2>'" + errFile + "'";
  const int status = std::system(run.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_NE(support::readFile(errFile).find("zeph: cannot open display :4093"), std::string::npos)
      << support::readFile(errFile);
  std::remove(errFile.c_str());

  // The record names what was written and the folders made.
  const std::string written = support::readFile(ownRecord);
  EXPECT_NE(written.find("\nF " + exe + "\n"), std::string::npos) << written;
  EXPECT_NE(written.find("\nD " + prefix + "/lib\n"), std::string::npos) << written;
  EXPECT_EQ(written.find("\nD " + prefix + "/bin\n"), std::string::npos) << written;
  EXPECT_EQ(written.find("\nD " + prefix + "/share\n"), std::string::npos) << written;

  // Uninstall: only the prefix itself, the folders that were there and the user's file are left.
  const std::string uninstall = "cmake --build '" ZEPH_BINARY_DIR "' --target uninstall >/dev/null";
  ASSERT_EQ(std::system(uninstall.c_str()), 0) << uninstall;
  unsetenv("ZEPH_INSTALL_RECORD");
  EXPECT_EQ(filesUnder(prefix), "./bin\n./share\n./share/mine.txt\n");
  // The build tree's own manifest and record are as they were.
  EXPECT_EQ(support::readFile(manifest), manifestBefore);
  EXPECT_EQ(support::readFile(record), recordBefore);
}

}  // namespace
