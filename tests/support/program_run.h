// Runs the program as a separate process, headless, and keeps its exit code
// and stderr; for the tests of what the whole program does with odd files.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace zeph_test {

struct Run {
  int code = -1;    // the exit code, or 128 + the signal that ended it
  std::string err;  // what it wrote on stderr
};

// `before` runs in the same shell first (a `cd`, a `ulimit`); `env` goes
// in front of the program ("WIN16_TRACE=... "). The run is ended after
// `seconds`, so a program that hangs fails the test instead of stopping it.
inline Run runProgram(const std::string& args, const std::string& before = "", const std::string& env = "",
                      int seconds = 60) {
  Run r;
  const char* exe = std::getenv("ZEPH_EXE");
  if (!exe) return r;
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string errFile =
      ::testing::TempDir() + "zeph-run-" + (test ? test->name() : "run") + "-" + std::to_string(getpid()) + ".txt";
  const char* lsan = std::getenv("LSAN_OPTIONS");
  const std::string leakOptions =
      lsan && *lsan ? "LSAN_OPTIONS='" + std::string(lsan) + ":fast_unwind_on_malloc=0' " : "";
  const std::string cmd = (before.empty() ? "" : before + " && ") + "env -u DISPLAY -u WAYLAND_DISPLAY " + leakOptions +
                          env + " timeout -s KILL " + std::to_string(seconds) + " " + exe + " " + args +
                          " </dev/null >/dev/null 2>" + errFile;
  const int status = std::system(cmd.c_str());
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream f(errFile);
  r.err.assign(std::istreambuf_iterator<char>(f), {});
  std::remove(errFile.c_str());
  return r;
}

}  // namespace zeph_test
