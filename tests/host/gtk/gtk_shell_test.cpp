// Opening links with the desktop's default handlers (GIO): the handler gets
// the address as one argument, never through a shell; no handler gives 31,
// a missing file 2.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "host/gtk/gtk_parts.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

// A private desktop: one handler for the scheme "zephtest", a script that
// writes each argument it gets on a line of its own.
class ShellOpen : public ::testing::Test {
 protected:
  // GLib reads the XDG folders once in a process, so the desktop is made
  // once too, for every run of the suite, and goes as the process ends.
  static void SetUpTestSuite() {
    if (dir) return;
    dir = std::make_unique<support::TempDir>("desktop");
    root = dir->path().string();
    mkdir((root + "/data").c_str(), 0755);
    mkdir((root + "/data/applications").c_str(), 0755);
    mkdir((root + "/config").c_str(), 0755);
    const std::string script = root + "/handler.sh";
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << root << "/args'\n";
    chmod(script.c_str(), 0755);
    std::ofstream(root + "/data/applications/zephtest.desktop")
        << "[Desktop Entry]\nType=Application\nName=zephtest\nExec=" << script
        << " %u\nMimeType=x-scheme-handler/zephtest;\n";
    std::ofstream(root + "/config/mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/zephtest=zephtest.desktop\n";
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    setenv("XDG_DATA_DIRS", (root + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (root + "/config").c_str(), 1);
  }
  static std::unique_ptr<support::TempDir> dir;
  static std::string root;
};
std::unique_ptr<support::TempDir> ShellOpen::dir;
std::string ShellOpen::root;

TEST_F(ShellOpen, HandlerGetsTheAddressAsOneArgument) {
  // The address holds a space, a semicolon, quotes and backticks. A shell would split it, or run
  // the touch and leave the file "pwned" behind.
  const std::string target = "zephtest:a b;touch '" + root + "/pwned'`true`";
  EXPECT_EQ(win16::gtk::openWithDefaultHandler(target), 33);
  std::string args;
  // The handler is a process of its own and may still be running when the call returns, so its
  // output is polled for at most 100 times 50 ms, about five seconds.
  for (int i = 0; i < 100 && args.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    args = support::readFile(root + "/args");
  }
  ASSERT_FALSE(args.empty()) << "the handler did not run";
  // The first newline must also be the last character: two arguments would put one earlier.
  EXPECT_EQ(args.find('\n'), args.size() - 1) << "more than one argument: " << args;
  EXPECT_NE(args.find("zephtest:a"), std::string::npos) << args;
  EXPECT_NE(access((root + "/pwned").c_str(), F_OK), 0) << "the address went through a shell";
}

// A scheme without a handler gives 31. A path to a missing file and an empty target both give 2.
TEST_F(ShellOpen, NoHandlerAndNoFileAreAnswered) {
  EXPECT_EQ(win16::gtk::openWithDefaultHandler("zeph-nohandler:x"), 31);
  EXPECT_EQ(win16::gtk::openWithDefaultHandler(root + "/no-such-file.txt"), 2);
  EXPECT_EQ(win16::gtk::openWithDefaultHandler(""), 2);
}

}  // namespace
