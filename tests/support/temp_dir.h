// A folder of its own for one test: made empty under the test temporary
// folder with a name no other test or process shares (the test's name, the
// process and a random part), and removed with everything in it at the end,
// even what a test made unreadable. Tests run in parallel processes, so no
// test writes to a fixed path of its own making.
#pragma once

#include <filesystem>
#include <string>

namespace support {

class TempDir {
 public:
  // `tag` goes into the name, to tell several folders of one test apart.
  explicit TempDir(const std::string& tag = "");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path of `name` inside the folder, as a string for the C calls.
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  // Writes `bytes` exactly as given to `name`; fails the test when it cannot.
  void write(const std::string& name, const std::string& bytes) const;
  // The bytes of `name`; empty when it cannot be read.
  std::string read(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

// Removes a folder and what it holds, making unreadable parts readable first.
void removeTree(const std::filesystem::path& dir);

}  // namespace support
