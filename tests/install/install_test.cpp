// `cmake --install` lays out the program, its desktop entry and its icon
// under the prefix, and the three fit together.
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

namespace {

std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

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

TEST(Install, PutsProgramDesktopEntryAndIconUnderThePrefix) {
  char dir[] = "/tmp/zeph-install-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string prefix = dir;
  const std::string cmd = "cmake --install '" ZEPH_BINARY_DIR "' --prefix '" + prefix + "' >/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  const std::string exe = prefix + "/bin/zeph";
  EXPECT_EQ(access(exe.c_str(), X_OK), 0) << exe;

  const auto keys = desktopKeys(readFile(prefix + "/share/applications/zeph.desktop"));
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.at("Type"), "Application");
  EXPECT_EQ(keys.at("Exec"), "zeph");
  EXPECT_EQ(keys.at("Icon"), "zeph");
  EXPECT_EQ(keys.at("Terminal"), "false");
  EXPECT_EQ(keys.count("Name"), 1u);

  // A 32 x 32 PNG: the signature, then the IHDR width and height.
  const std::string png = readFile(prefix + "/share/icons/hicolor/32x32/apps/zeph.png");
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 32u);
  EXPECT_EQ(be32(20), 32u);
  EXPECT_EQ(png[25], 6) << "RGBA, so the logo keeps its transparent corners";

  std::system(("rm -rf '" + prefix + "'").c_str());
}

}  // namespace
