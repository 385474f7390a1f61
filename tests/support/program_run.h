// Runs the program as a separate process, headless, and keeps its exit code
// and stderr; for the tests of what the whole program does with odd files.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_dir.h"

namespace zeph_test {

// The program a run starts and the leak checker's options it runs with: by
// default the build's (ZEPH_EXE, and LSAN_OPTIONS as the test got it).
struct Program {
  std::string exe;
  std::string leakOptions;
};

inline Program thisProgram() {
  const char* exe = std::getenv("ZEPH_EXE");
  const char* lsan = std::getenv("LSAN_OPTIONS");
  return {exe ? exe : "", lsan ? lsan : ""};
}

// A copy of the program, and of the leak checker's suppressions file, in
// `dir` (made open to everyone): for runs as another user, who may not be
// able to reach the build tree (a checkout in a folder only its owner may
// enter). Gives an empty exe when the copy cannot be made.
inline Program reachableCopy(const support::TempDir& dir) {
  namespace fs = std::filesystem;
  Program p = thisProgram();
  std::error_code ec;
  const fs::path exe = dir.path() / "zeph";
  fs::copy_file(p.exe, exe, fs::copy_options::overwrite_existing, ec);
  if (ec || ::chmod(exe.c_str(), 0755) != 0 || ::chmod(dir.path().c_str(), 0755) != 0) return {};
  p.exe = exe.string();
  // suppressions=FILE among the options names a file that user must read too.
  const std::string key = "suppressions=";
  const auto at = p.leakOptions.find(key);
  if (at != std::string::npos && (at == 0 || p.leakOptions[at - 1] == ':')) {
    const auto from = at + key.size();
    const auto end = p.leakOptions.find(':', from);
    const fs::path copy = dir.path() / "lsan.supp";
    fs::copy_file(p.leakOptions.substr(from, end == std::string::npos ? std::string::npos : end - from), copy,
                  fs::copy_options::overwrite_existing, ec);
    if (ec || ::chmod(copy.c_str(), 0644) != 0) return {};
    p.leakOptions.replace(from, end == std::string::npos ? std::string::npos : end - from, copy.string());
  }
  return p;
}

struct Run {
  int code = -1;    // the exit code, or 128 + the signal that ended it
  std::string err;  // what it wrote on stderr
};

// `before` runs in the same shell first (a `cd`, a `ulimit`); `env` goes
// in front of the program ("WIN16_TRACE=... "). The run is ended after
// `seconds`, so a program that hangs fails the test instead of stopping it.
// `program` is the build's unless given.
inline Run runProgram(const std::string& args, const std::string& before = "", const std::string& env = "",
                      int seconds = 60, const Program& program = thisProgram()) {
  Run r;
  if (program.exe.empty()) return r;
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string errFile =
      ::testing::TempDir() + "zeph-run-" + (test ? test->name() : "run") + "-" + std::to_string(getpid()) + ".txt";
  const std::string leakOptions =
      program.leakOptions.empty() ? "" : "LSAN_OPTIONS='" + program.leakOptions + ":fast_unwind_on_malloc=0' ";
  const std::string cmd = (before.empty() ? "" : before + " && ") + "env -u DISPLAY -u WAYLAND_DISPLAY " + leakOptions +
                          env + " timeout -s KILL " + std::to_string(seconds) + " " + program.exe + " " + args +
                          " </dev/null >/dev/null 2>" + errFile;
  const int status = std::system(cmd.c_str());
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream f(errFile);
  r.err.assign(std::istreambuf_iterator<char>(f), {});
  std::remove(errFile.c_str());
  return r;
}

}  // namespace zeph_test
