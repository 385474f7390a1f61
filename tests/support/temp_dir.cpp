/*
 * Makes a uniquely named folder, reads and writes files in it and deletes it on destruction. When
 * the folder cannot be made, the test fails and path_ stays empty, which tells the destructor to
 * remove nothing.
 */
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>

#include "support/files.h"

namespace support {
namespace {

namespace fs = std::filesystem;

// The current test's full name, kept to the characters a file name takes.
std::string testName() {
  const auto* unit = ::testing::UnitTest::GetInstance();
  const auto* info = unit->current_test_info();
  const auto* suite = unit->current_test_suite();  // set in SetUpTestSuite too
  // With no test running, the suite's name is used, and "no-test" when there is no suite either.
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name()
                          : (suite ? std::string(suite->name()) : "no-test");
  // Parameterised tests have slashes in their names: "A/Suite.Case/0" becomes "A_Suite.Case_0",
  // one path component.
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') c = '_';
  return name.substr(0, 120);
}

}  // namespace

TempDir::TempDir(const std::string& tag) {
  std::string tmpl = (fs::path(::testing::TempDir()) / ("zeph-" + testName() + (tag.empty() ? "" : "-" + tag) + "-" +
                                                        std::to_string(getpid()) + "-XXXXXX"))
                         .string();
  // mkdtemp replaces the X's in place, so tmpl holds the real name afterwards.
  if (!mkdtemp(tmpl.data())) {
    ADD_FAILURE() << "cannot make a temporary folder from " << tmpl;
    return;
  }
  path_ = tmpl;
}

TempDir::~TempDir() {
  if (!path_.empty()) removeTree(path_);
}

void TempDir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a write error that appears only then is still seen by the check
  // below.
  out.close();
  if (!out) ADD_FAILURE() << "cannot write " << file(name);
}

std::string TempDir::read(const std::string& name) const { return readFile(path_ / name); }

void removeTree(const fs::path& dir) {
  std::error_code ec;
  // remove_all gives -1 on error and otherwise the number removed; a folder that does not exist
  // gives 0 and returns here.
  if (fs::remove_all(dir, ec) != static_cast<std::uintmax_t>(-1) && !ec) return;
  // Something in it refused: give every folder back its owner's rights and try again.
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
  // The iterator yields a folder before the next increment enters it, so its rights are restored
  // in time to list what it holds.
  for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code ignored;
    if (it->is_directory(ignored)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(dir, ec);
}

}  // namespace support
