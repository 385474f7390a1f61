// The display module is loaded only from an absolute path of this
// installation, and only when it is a whole shared object of this very
// build; anything else is refused with the reason and exit code 1, never a
// crash, a hang or code of the wrong module run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "support/files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A path in single quotes for the shell (built by appending: GCC 12 at -O3
// warns falsely of overlapping copies in "'" + std::string).
std::string quoted(const fs::path& p) {
  std::string q = "'";
  q += p.string();
  q += "'";
  return q;
}

class DisplayModule : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("ZEPH_EXE")) GTEST_SKIP() << "ZEPH_EXE names the program under ctest";
    temp_.emplace();
    dir_ = temp_->path();
    mark_ = dir_ / "mark.txt";
  }
  void TearDown() override { temp_.reset(); }
  // Runs `exe` (after `before`, in the same shell) with a display named that
  // does not exist: the module is loaded, or refused, before the display is
  // opened. The exit code, or 128 + the signal; what was said goes to err_.
  int run(const std::string& exe, const std::string& before = "") {
    const std::string cmd = (before.empty() ? "" : before + " && ") +
                            "env -u WAYLAND_DISPLAY DISPLAY=:4093 ZEPH_FOREIGN_MODULE_MARK='" + mark_.string() +
                            "' timeout -s KILL 30 " + exe + " 16031973 </dev/null >/dev/null 2>'" +
                            (dir_ / "err.txt").string() + "'";
    const int status = std::system(cmd.c_str());
    err_ = support::readFile(dir_ / "err.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  std::string marks() const { return fs::exists(mark_) ? support::readFile(mark_) : ""; }

  std::optional<support::TempDir> temp_;
  fs::path dir_, mark_;
  std::string err_;
};

// A copy of the program in T/bin with the module at its place beside it,
// as each case makes it.
TEST_F(DisplayModule, ADamagedOrForeignModuleIsRefused) {
  const fs::path exe = dir_ / "bin" / "zeph";
  const fs::path module = (dir_ / "bin" / ZEPH_DISPLAY_MODULE).lexically_normal();
  fs::create_directories(exe.parent_path());
  fs::create_directories(module.parent_path());
  fs::copy_file(std::getenv("ZEPH_EXE"), exe);
  const fs::path real = (fs::path(std::getenv("ZEPH_EXE")).parent_path() / ZEPH_DISPLAY_MODULE).lexically_normal();
  const std::string realBytes = support::readFile(real);
  ASSERT_GT(realBytes.size(), 2u * 65536) << real;

  struct Case {
    std::string name, said;  // what follows "cannot load the display host: MODULE: "
  } cases[] = {
      {"FIFO", "not a regular file"},
      {"folder", "not a regular file"},
      {"cut in its loaded part", "a damaged shared object (cut short)"},  // mapped, it would die of SIGBUS
      {"cut in its debug sections", "a damaged shared object (cut short)"},
      {"not ELF", "not a shared object"},
      {"another build", "a module of another build (0.0 another build, this program is "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(module);
    fs::remove(mark_);
    if (c.name == "FIFO") {
      ASSERT_EQ(::mkfifo(module.c_str(), 0644), 0);
    } else if (c.name == "folder") {
      fs::create_directory(module);
    } else if (c.name == "cut in its loaded part") {
      std::ofstream(module, std::ios::binary) << realBytes.substr(0, 65536);
    } else if (c.name == "cut in its debug sections") {
      std::ofstream(module, std::ios::binary) << realBytes.substr(0, realBytes.size() / 2);
    } else if (c.name == "not ELF") {
      std::ofstream(module) << "#!/bin/sh\n";
    } else {
      fs::copy_file(ZEPH_FOREIGN_MODULE, module);
    }
    EXPECT_EQ(run(quoted(exe)), 1) << err_;
    EXPECT_NE(err_.find("zeph: cannot load the display host: " + (dir_ / "bin").string() +
                        "/" ZEPH_DISPLAY_MODULE ": " + c.said),
              std::string::npos)
        << err_;
    EXPECT_EQ(marks().find("called"), std::string::npos) << "the foreign module's entry point ran";
  }

  // The module of this build passes, and only the display fails.
  fs::remove_all(module);
  fs::copy_file(real, module);
  EXPECT_EQ(run(quoted(exe)), 1) << err_;
  EXPECT_NE(err_.find("zeph: cannot open display :4093"), std::string::npos) << err_;
}

// The file that is checked is the file that is loaded: with the module's
// name swapped back and forth between the module and a copy cut short in its
// loaded part, every start either loads the module and fails only at the
// display, or refuses the cut copy; none maps the cut copy and dies of SIGBUS.
TEST_F(DisplayModule, AModuleSwappedWhileItStartsIsLoadedAsChecked) {
  const fs::path exe = dir_ / "bin" / "zeph";
  const fs::path module = (dir_ / "bin" / ZEPH_DISPLAY_MODULE).lexically_normal();
  const fs::path cut = module.parent_path() / "cut.so";
  fs::create_directories(exe.parent_path());
  fs::create_directories(module.parent_path());
  fs::copy_file(std::getenv("ZEPH_EXE"), exe);
  const fs::path real = (fs::path(std::getenv("ZEPH_EXE")).parent_path() / ZEPH_DISPLAY_MODULE).lexically_normal();
  fs::copy_file(real, module);
  std::ofstream(cut, std::ios::binary) << support::readFile(real).substr(0, 65536);

  std::atomic<bool> stop{false};
  std::thread swapper([&] {
    while (!stop.load()) ::renameat2(AT_FDCWD, module.c_str(), AT_FDCWD, cut.c_str(), RENAME_EXCHANGE);
  });
  const std::string prefix =
      "zeph: cannot load the display host: " + (dir_ / "bin").string() + "/" ZEPH_DISPLAY_MODULE ": ";
  int loaded = 0, refused = 0;
  for (int start = 0; start < 200; ++start) {
    const int code = run(quoted(exe));
    const bool displayFailed = err_.find("zeph: cannot open display :4093") != std::string::npos;
    const bool cutRefused = err_.find(prefix + "a damaged shared object (cut short)") != std::string::npos;
    EXPECT_TRUE(code == 1 && (displayFailed || cutRefused)) << "start " << start << ": exit " << code << ", " << err_;
    if (code != 1 || !(displayFailed || cutRefused)) break;
    loaded += displayFailed;
    refused += cutRefused;
  }
  stop.store(true);
  swapper.join();
  std::printf("%d starts loaded the module, %d refused the cut copy\n", loaded, refused);
}

// An executable whose path is longer than PATH_MAX has no path that
// /proc/self/exe can give; the module is then not looked for relative to
// the current folder (where anyone may have put one), but where it is
// installed.
TEST_F(DisplayModule, NoModuleIsLoadedFromTheCurrentFolder) {
  // T/d.../d.../ (over 4096 bytes deep)/bin/zeph, with a planted module at
  // its place from bin/, which is also ./<module path> from there.
  const std::string part(200, 'd');
  std::string down = "cd '" + dir_.string() + "'";
  for (int i = 0; i < 22; ++i)
    down += " && mkdir -p " + part + " && cd -P " + part;  // -P: no path over PATH_MAX is built
  const fs::path rel = fs::path(ZEPH_DISPLAY_MODULE);
  const std::string make = down + " && mkdir -p bin && cd -P bin && mkdir -p " + rel.parent_path().string() +
                           " && cp '" + ZEPH_FOREIGN_MODULE + "' " + rel.string() + " && cp '" +
                           std::getenv("ZEPH_EXE") + "' zeph";
  ASSERT_EQ(std::system(make.c_str()), 0) << make;
  // Run from bin/, the program's own folder.
  EXPECT_EQ(run("./zeph", down + " && cd -P bin"), 1) << err_;
  EXPECT_EQ(marks(), "") << "a module from the current folder was loaded";
  EXPECT_NE(err_.find("zeph: cannot load the display host: " WIN16_DISPLAY_MODULE_FALLBACK), std::string::npos) << err_;
  // The tree is too deep for a removal by path.
  std::system(("cd '" + dir_.string() + "' && rm -rf " + part).c_str());

  // With no /proc at all, the same: a copy in plain/bin, a planted module
  // at its place from there, and /proc hidden in a mount namespace.
#if defined(__SANITIZE_ADDRESS__)
  std::printf("the sanitizer's runtime reads /proc: the run without it is skipped\n");
#else
  const std::string hide = "unshare --mount --propagation private sh -c";
  if (std::system((hide + " 'mount -t tmpfs none /proc' 2>/dev/null").c_str()) != 0) {
    std::printf("no mount namespace to hide /proc in (not root?): the run without it is skipped\n");
    return;
  }
  const fs::path bin = dir_ / "plain" / "bin";
  fs::create_directories(bin);
  fs::create_directories((bin / rel).lexically_normal().parent_path());
  fs::copy_file(ZEPH_FOREIGN_MODULE, (bin / rel).lexically_normal());
  fs::copy_file(std::getenv("ZEPH_EXE"), bin / "zeph");
  fs::remove(mark_);
  EXPECT_EQ(run(hide + " 'mount -t tmpfs none /proc && exec ./zeph \"$0\"'", "cd '" + bin.string() + "'"), 1) << err_;
  EXPECT_EQ(marks(), "") << "a module from the current folder was loaded";
  EXPECT_NE(err_.find("zeph: cannot load the display host: " WIN16_DISPLAY_MODULE_FALLBACK), std::string::npos) << err_;
#endif
}

}  // namespace
