// A temporary Windows directory for tests: a folder of the test's own, named
// by WIN16_WINDIR for the test's lifetime, removed with what it holds.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "support/temp_dir.h"

// Sets or clears an environment variable and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_.c_str(), old_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

class TempWindowsDir {
 public:
  TempWindowsDir() : dir_("windir"), path_(dir_.path().string()), env_("WIN16_WINDIR", path_.c_str()) {}
  TempWindowsDir(const TempWindowsDir&) = delete;
  TempWindowsDir& operator=(const TempWindowsDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return dir_.file(name); }

  // Writes `bytes` as the file `name` (binary, exactly as given).
  void write(const std::string& name, const std::string& bytes) const { dir_.write(name, bytes); }

 private:
  support::TempDir dir_;
  std::string path_;
  ScopedEnv env_;
};
