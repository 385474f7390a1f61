// What the program writes (snapshots, printed PDFs) is written whole or not
// at all, never through a device, a pipe, a folder or a planted link, and
// never in place of a file that it did not mean to replace.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "kernel/file_write.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using win16::kernel::WriteError;
using win16::kernel::writeFileAtomically;
using win16::kernel::WriteMode;

// Gives the whole file as bytes. A file that cannot be opened gives an empty string, not an error,
// so a comparison with a known text such as "keep" also fails when the file is gone.
std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// A fresh folder per test.
class WrittenFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    temp_.emplace();
    dir_ = temp_->path();
  }
  void TearDown() override { temp_.reset(); }
  // The program tests paste these paths into command lines without quotes, so a name given here
  // must hold no space or shell character.
  std::string at(const std::string& name) const { return (dir_ / name).string(); }
  // The folder holds exactly these names (no temporary file left behind).
  void expectOnly(const std::set<std::string>& names) const {
    // The iterator lists the entries themselves, so a dangling link counts under its own name. The
    // set makes the order of the listing irrelevant.
    std::set<std::string> got;
    for (const auto& e : fs::directory_iterator(dir_)) got.insert(e.path().filename().string());
    EXPECT_EQ(got, names);
  }
  // Empty until SetUp fills it: a ProgramFiles test that skips gets no folder, and TearDown then
  // resets an empty optional.
  std::optional<support::TempDir> temp_;  // dir_ is its path
  fs::path dir_;
};

TEST_F(WrittenFiles, ReplacesARegularFileWholeAndKeepsItsMode) {
  // The unnamed stream closes at the end of the statement, so "old" is in the file before the
  // write under test begins.
  std::ofstream(at("a.pdf")) << "old";
  ::chmod(at("a.pdf").c_str(), 0640);
  WriteError e;
  ASSERT_TRUE(writeFileAtomically(at("a.pdf"), "new contents", &e)) << describeWriteError(e);
  EXPECT_EQ(slurp(at("a.pdf")), "new contents");
  struct stat st {};
  ASSERT_EQ(::stat(at("a.pdf").c_str(), &st), 0);
  // The mode comes from the old file: one made anew under the common umask 022 would show 0644
  // instead.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // A new file gets 0666 less the umask.
  const mode_t old = ::umask(027);
  ASSERT_TRUE(writeFileAtomically(at("b.pdf"), "b", &e));
  ::umask(old);
  ASSERT_EQ(::stat(at("b.pdf").c_str(), &st), 0);
  // 0666 & ~027 = 0640, the same mode as above, but this time it comes from the umask, as there
  // was no old file to take it from.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  expectOnly({"a.pdf", "b.pdf"});
}

TEST_F(WrittenFiles, RefusesWhatIsNotARegularFileAndRemovesNothing) {
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0644), 0);
  fs::create_directory(at("folder"));
  std::ofstream(at("victim")) << "keep";
  fs::create_symlink(at("victim"), at("link"));
  // The target does not exist, so a write that followed this link would create "nowhere"; the
  // check near the end looks for that.
  fs::create_symlink(at("nowhere"), at("dangling"));
  // Making a device node usually needs privileges, so the device checks run only where this call
  // succeeds.
  const bool device = ::mknod(at("full").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
  struct Case {
    std::string name, reason;
  } cases[] = {{"fifo", "pipe"}, {"folder", "folder"}, {"link", "symbolic link"}, {"dangling", "symbolic link"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh for each case, so that a flag set by the one before cannot satisfy the checks.
    WriteError e;
    EXPECT_FALSE(writeFileAtomically(at(c.name), "x", &e));
    EXPECT_TRUE(e.notRegular);
    EXPECT_NE(describeWriteError(e).find(c.reason), std::string::npos) << describeWriteError(e);
    EXPECT_FALSE(describeWriteErrorForUser(e).empty());
  }
  if (device) {
    WriteError e;
    EXPECT_FALSE(writeFileAtomically(at("full"), "x", &e));
    EXPECT_NE(describeWriteError(e).find("device"), std::string::npos);
    struct stat st {};
    // lstat looks at the entry itself, so a link to a device put in its place would not pass.
    ASSERT_EQ(::lstat(at("full").c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
  }
  EXPECT_EQ(slurp(at("victim")), "keep");
  EXPECT_TRUE(fs::is_symlink(at("link")));
  EXPECT_TRUE(fs::is_symlink(at("dangling")));
  EXPECT_FALSE(fs::exists(at("nowhere")));
  std::set<std::string> left{"fifo", "folder", "victim", "link", "dangling"};
  if (device) left.insert("full");
  expectOnly(left);
}

TEST_F(WrittenFiles, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  std::ofstream(at("old.png")) << "the old picture";
  // The file size limit stops the write halfway, as a full disk would.
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit is lowered below. The hard limit stays as it was, which lets the process
  // raise the soft one again without privileges.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  WriteError e;
  // The result is kept and checked only after the limit and the signal handler are restored, so
  // the test's own output is not subject to the limit.
  const bool ok = writeFileAtomically(at("old.png"), std::string(100000, 'x'), &e);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(ok);
  // EFBIG can be seen only because SIGXFSZ is ignored during the write; its default action would
  // end the test process.
  EXPECT_EQ(e.err, EFBIG);
  EXPECT_NE(describeWriteError(e).find("size limit"), std::string::npos);
  EXPECT_EQ(slurp(at("old.png")), "the old picture");
  // A folder that cannot be written to is named as such.
  EXPECT_FALSE(writeFileAtomically(at("no/such/x.png"), "x", &e));
  // e still held EFBIG from the call before, so the exact text also shows that a failing call
  // fills it anew.
  EXPECT_EQ(describeWriteError(e), "no such folder");
  EXPECT_EQ(describeWriteErrorForUser(e), "нет такой папки");
  expectOnly({"old.png"});
}

TEST_F(WrittenFiles, CreateNewNeverTakesATakenName) {
  std::ofstream(at("victim")) << "keep";
  fs::create_symlink(at("victim"), at("zeph.png"));
  fs::create_symlink(at("nowhere"), at("dangling.png"));
  // A link to a file, a link to nothing and a plain file all count as taken. For the dangling link
  // this means that the name itself decides, not whether its target exists.
  for (const char* name : {"zeph.png", "dangling.png", "victim"}) {
    WriteError e;
    EXPECT_FALSE(writeFileAtomically(at(name), "new", &e, WriteMode::CreateNew)) << name;
    EXPECT_TRUE(e.exists) << name;
  }
  EXPECT_EQ(slurp(at("victim")), "keep");
  EXPECT_FALSE(fs::exists(at("nowhere")));
  WriteError e;
  EXPECT_TRUE(writeFileAtomically(at("fresh.png"), "new", &e, WriteMode::CreateNew));
  EXPECT_EQ(slurp(at("fresh.png")), "new");
  expectOnly({"victim", "zeph.png", "dangling.png", "fresh.png"});
}

// ---- the whole program ----

class ProgramFiles : public WrittenFiles {
 protected:
  // The skip returns before the base SetUp, so neither the folder nor the script is made without a
  // program to run.
  void SetUp() override {
    if (!std::getenv("ZEPH_EXE")) GTEST_SKIP() << "ZEPH_EXE names the program under ctest";
    WrittenFiles::SetUp();
    std::ofstream(at("print.txt")) << "click 207\n";
  }
  // Runs the program headless with the click script and PDF output sent to target. The trace goes
  // to the file that trace() reads, so call trace() after this returns.
  zeph_test::Run print(const std::string& target) {
    return zeph_test::runProgram("--headless --print-to " + target + " --input " + at("print.txt"), "",
                                 "WIN16_TRACE=" + at("trace.jsonl"), 30);
  }
  std::string trace() { return slurp(at("trace.jsonl")); }
};

TEST_F(ProgramFiles, PrintingToWhatIsNotAFileRemovesNothingAndSaysWhy) {
  const bool device = ::mknod(at("dev").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0644), 0);
  fs::create_directory(at("folder"));
  struct Case {
    std::string name, reason;  // the reason as the message box gives it
  } cases[] = {{"fifo", "это канал, а не обычный файл"}, {"folder", "это папка, а не файл"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = print(at(c.name));  // a FIFO with no reader must not hang the program
    // A failed print still ends with code 0; the reason is looked for in the trace instead.
    EXPECT_EQ(r.code, 0) << r.err;
    // The trace is JSON, where a line break in a message is written as a backslash and an n, hence
    // the doubled backslashes here.
    EXPECT_NE(trace().find("не напечатан:\\nPDF (" + at(c.name) + ")\\n" + c.reason), std::string::npos) << trace();
  }
  if (device) {
    auto r = print(at("dev"));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(trace().find("это устройство"), std::string::npos) << trace();
    EXPECT_TRUE(fs::is_character_file(at("dev")));
  }
  EXPECT_TRUE(fs::is_fifo(at("fifo")));
  EXPECT_TRUE(fs::is_directory(at("folder")));
}

TEST_F(ProgramFiles, AWriteCutShortLeavesTheOldFile) {
  std::ofstream(at("old.pdf")) << "old pdf";
  std::ofstream(at("old.png")) << "old png";
  // 8 blocks of 512 bytes: less than a page or a snapshot.
  auto r =
      zeph_test::runProgram("--headless --print-to " + at("old.pdf") + " --input " + at("print.txt"), "ulimit -f 8");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(slurp(at("old.pdf")), "old pdf");
  r = zeph_test::runProgram("--snapshot " + at("old.png"), "ulimit -f 8");
  // Unlike the failed print above, a snapshot that cannot be written makes the whole run fail.
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("cannot write the snapshot " + at("old.png") + ": the file is larger than the file size limit"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(slurp(at("old.png")), "old png");
  // These runs set no WIN16_TRACE, so no trace file is expected beside the script and the two old
  // files.
  expectOnly({"old.pdf", "old.png", "print.txt"});
}

TEST_F(ProgramFiles, TheFallbackSnapshotNeverWritesOverAFile) {
  std::ofstream(at("victim")) << "keep";
  // Takes the default name with a link, so the first free name is zeph-1.png, and following the
  // link would overwrite "victim".
  fs::create_symlink(at("victim"), at("zeph.png"));
  auto r = zeph_test::runProgram("", "cd " + dir_.string());
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("wrote the dialog as it first appears to " + at("zeph-1.png")), std::string::npos) << r.err;
  EXPECT_EQ(slurp(at("victim")), "keep");
  // Decoding the picture shows that it is a readable PNG and not just a file of that name. Cairo
  // reports failure through the surface's status, not a null pointer.
  cairo_surface_t* s = cairo_image_surface_create_from_png(at("zeph-1.png").c_str());
  EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(s);
  // The next run takes the next free name.
  r = zeph_test::runProgram("", "cd " + dir_.string());
  EXPECT_NE(r.err.find(at("zeph-2.png")), std::string::npos) << r.err;
  EXPECT_EQ(slurp(at("victim")), "keep");
}

}  // namespace
