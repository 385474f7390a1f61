// What the program writes (snapshots, printed PDFs) is written whole or not
// at all, never through a device, a pipe, a folder or a planted link, and
// never in place of a file that it did not mean to replace.
#include "kernel/file_write.h"

#include <cairo.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <sys/fanotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "support/files.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using win16::kernel::WriteError;
using win16::kernel::writeFileAtomically;
using win16::kernel::WriteMode;
using win16::kernel::WriteStep;

// A fresh folder per test.
class WrittenFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    temp_.emplace();
    dir_ = temp_->path();
  }
  void TearDown() override { temp_.reset(); }
  std::string at(const std::string& name) const { return (dir_ / name).string(); }
  // The folder holds exactly these names (no temporary file left behind).
  void expectOnly(const std::set<std::string>& names) const {
    std::set<std::string> got;
    for (const auto& e : fs::directory_iterator(dir_)) got.insert(e.path().filename().string());
    EXPECT_EQ(got, names);
  }
  std::optional<support::TempDir> temp_;  // dir_ is its path
  fs::path dir_;
};

TEST_F(WrittenFiles, ReplacesARegularFileWholeAndKeepsItsMode) {
  std::ofstream(at("a.pdf")) << "old";
  ::chmod(at("a.pdf").c_str(), 0640);
  WriteError e;
  ASSERT_TRUE(writeFileAtomically(at("a.pdf"), "new contents", &e)) << describeWriteError(e);
  EXPECT_EQ(support::readFile(at("a.pdf")), "new contents");
  struct stat st {};
  ASSERT_EQ(::stat(at("a.pdf").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // A new file gets 0666 less the umask.
  const mode_t old = ::umask(027);
  ASSERT_TRUE(writeFileAtomically(at("b.pdf"), "b", &e));
  ::umask(old);
  ASSERT_EQ(::stat(at("b.pdf").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  expectOnly({"a.pdf", "b.pdf"});
}

TEST_F(WrittenFiles, RefusesWhatIsNotARegularFileAndRemovesNothing) {
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0644), 0);
  fs::create_directory(at("folder"));
  std::ofstream(at("victim")) << "keep";
  fs::create_symlink(at("victim"), at("link"));
  fs::create_symlink(at("nowhere"), at("dangling"));
  const bool device = ::mknod(at("full").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
  struct Case {
    std::string name, reason;
  } cases[] = {{"fifo", "pipe"}, {"folder", "folder"}, {"link", "symbolic link"}, {"dangling", "symbolic link"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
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
    ASSERT_EQ(::lstat(at("full").c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
  }
  EXPECT_EQ(support::readFile(at("victim")), "keep");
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
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  WriteError e;
  const bool ok = writeFileAtomically(at("old.png"), std::string(100000, 'x'), &e);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(ok);
  EXPECT_EQ(e.err, EFBIG);
  EXPECT_NE(describeWriteError(e).find("size limit"), std::string::npos);
  EXPECT_EQ(support::readFile(at("old.png")), "the old picture");
  // A folder that cannot be written to is named as such.
  EXPECT_FALSE(writeFileAtomically(at("no/such/x.png"), "x", &e));
  EXPECT_EQ(describeWriteError(e), "no such folder");
  EXPECT_EQ(describeWriteErrorForUser(e), "нет такой папки");
  expectOnly({"old.png"});
}

TEST_F(WrittenFiles, CreateNewNeverTakesATakenName) {
  std::ofstream(at("victim")) << "keep";
  fs::create_symlink(at("victim"), at("zeph.png"));
  fs::create_symlink(at("nowhere"), at("dangling.png"));
  for (const char* name : {"zeph.png", "dangling.png", "victim"}) {
    WriteError e;
    EXPECT_FALSE(writeFileAtomically(at(name), "new", &e, WriteMode::CreateNew)) << name;
    EXPECT_TRUE(e.exists) << name;
  }
  EXPECT_EQ(support::readFile(at("victim")), "keep");
  EXPECT_FALSE(fs::exists(at("nowhere")));
  WriteError e;
  EXPECT_TRUE(writeFileAtomically(at("fresh.png"), "new", &e, WriteMode::CreateNew));
  EXPECT_EQ(support::readFile(at("fresh.png")), "new");
  expectOnly({"victim", "zeph.png", "dangling.png", "fresh.png"});
}

TEST_F(WrittenFiles, ALongNameIsWrittenAndTheTemporaryNameIsShort) {
  // 249 bytes is a legal name; the temporary file beside it must fit too.
  const std::string name(249, 'n');
  WriteError e;
  ASSERT_TRUE(writeFileAtomically(at(name), "first", &e)) << describeWriteError(e);
  ASSERT_TRUE(writeFileAtomically(at(name), "second", &e)) << describeWriteError(e);
  EXPECT_EQ(support::readFile(at(name)), "second");
  EXPECT_TRUE(win16::kernel::writableTarget(at(name), &e));
  EXPECT_FALSE(win16::kernel::writableTarget(at("no/such/x"), &e));
  EXPECT_EQ(describeWriteError(e), "no such folder");
  expectOnly({name});
}

// A write that a signal stops leaves no temporary file behind, and the
// program still ends by that signal.
TEST_F(WrittenFiles, AStopSignalDuringAWriteRemovesTheTemporaryFile) {
  const std::string big(256 << 20, 'x');
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    std::ofstream(at("old.png")) << "old";
    const pid_t child = fork();
    if (child == 0) {
      WriteError e;
      writeFileAtomically(at("old.png"), big, &e);
      _exit(0);
    }
    // The moment the temporary file is there, the write is under way.
    bool seen = false;
    for (int i = 0; i < 20000 && !seen; ++i) {
      for (const auto& entry : fs::directory_iterator(dir_))
        if (entry.path().filename() != "old.png") seen = true;
      if (!seen) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    EXPECT_TRUE(seen);
    kill(child, sig);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the write ended before the signal; status " << status;
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_EQ(support::readFile(at("old.png")), "old");
    expectOnly({"old.png"});
  }
}

// Whether `sig` waits in the process's shared pending set (no thread has
// taken it yet); false once it is taken or the process has ended.
bool signalWaits(pid_t pid, int sig) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("State:", 0) == 0 && line.find('Z') != std::string::npos) return false;
    if (line.rfind("ShdPnd:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (sig - 1)) & 1;
  }
  return false;
}

// Runs a write in a child process, after `prepare` has changed what the
// child alone may do (its user, its mounts); the child's error, or nullopt
// when `prepare` cannot be done here.
std::optional<WriteError> writeInChild(const std::function<bool()>& prepare, const std::string& path,
                                       std::size_t size = 3) {
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    ::close(out[0]);
    if (!prepare()) _exit(77);
    WriteError e;
    writeFileAtomically(path, std::string(size, 'x'), &e);
    _exit(::write(out[1], &e, sizeof e) == static_cast<ssize_t>(sizeof e) ? 0 : 1);
  }
  ::close(out[1]);
  WriteError e;
  const bool told = ::read(out[0], &e, sizeof e) == static_cast<ssize_t>(sizeof e);
  ::close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return told ? std::optional<WriteError>(e) : std::nullopt;
}

// The child runs as a user without privileges (root passes every
// permission check), when it can become one.
bool asUnprivilegedUser() {
  if (::geteuid() != 0) return true;
  return ::setgroups(0, nullptr) == 0 && ::setresgid(65534, 65534, 65534) == 0 && ::setresuid(65534, 65534, 65534) == 0;
}

// The child has mounts of its own, with a fresh file system of `type` at
// `at` (or `from` bound there), which needs root.
bool withMount(const std::string& at, const char* type, unsigned long flags, const char* options,
               const char* from = "none") {
  return ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         ::mount(from, at.c_str(), type, flags, options) == 0;
}

// Each cause a write can fail of is named as what happened, in English for
// stderr and in Russian for a message box: the conditions are made for
// real where this machine lets them be made (some need root, for a mount
// namespace or to drop to another user), and what cannot be made here (no
// quota on the test's file systems, an I/O error) is checked on the error
// as the step gives it.
TEST_F(WrittenFiles, EveryFailureNamesWhatHappened) {
  ::chmod(dir_.c_str(), 0755);
  std::ofstream(at("file")) << "a file";
  fs::create_symlink("loop", at("loop"));
  fs::create_directory(at("locked"));
  ::chmod(at("locked").c_str(), 0);
  fs::create_directory(at("closed"));
  ::chmod(at("closed").c_str(), 0555);
  for (const char* folder : {"ro", "small"}) fs::create_directory(at(folder));
  std::ofstream(at("mounted")) << "keep";
  std::ofstream(at("over")) << "mounted over it";
  const auto given = [](int err, WriteStep step) {
    WriteError e;
    e.err = err;
    e.step = step;
    return std::optional<WriteError>(e);
  };
  const auto here = [](const std::string& path) {
    WriteError e;
    writeFileAtomically(path, "x", &e);
    return std::optional<WriteError>(e);
  };
  const std::string small = at("small"), ro = at("ro"), mounted = at("mounted"), over = at("over");
  struct Row {
    const char* cause;
    std::function<std::optional<WriteError>()> fail;  // nullopt: the condition cannot be made here
    int err;
    std::string said, shown;
  } rows[] = {
      {"no such folder", [&] { return here(at("no/such/x.png")); }, ENOENT, "no such folder", "нет такой папки"},
      {"a folder that takes no new files", [&] { return here("/proc/self/x.png"); }, ENOENT,
       "the folder takes no new files", "в этой папке нельзя создавать файлы"},
      {"a file on the path", [&] { return here(at("file/x.png")); }, ENOTDIR, "a part of the path is not a folder",
       "часть пути не является папкой"},
      {"a loop of links", [&] { return here(at("loop/x.png")); }, ELOOP, "the path has a loop of symbolic links",
       "в пути петля из символьных ссылок"},
      {"a 300-byte name", [&] { return here(at(std::string(300, 'n'))); }, ENAMETOOLONG, "the name is too long",
       "слишком длинное имя"},
      {"a folder that cannot be searched", [&] { return writeInChild(asUnprivilegedUser, at("locked/x.png")); }, EACCES,
       "a folder on the path cannot be opened (permission denied)", "нет доступа к папке"},
      {"a folder that cannot be written", [&] { return writeInChild(asUnprivilegedUser, at("closed/x.png")); }, EACCES,
       "permission denied", "нет прав на запись"},
      {"a read-only file system",
       [&] { return writeInChild([&] { return withMount(ro, "tmpfs", MS_RDONLY, nullptr); }, ro + "/x.png"); }, EROFS,
       "the file system is read-only", "диск только для чтения"},
      {"a full file system",
       [&] { return writeInChild([&] { return withMount(small, "tmpfs", 0, "size=4k"); }, small + "/x.png", 100000); },
       ENOSPC, "no space left on the device", "на диске нет места"},
      {"a file with a file system mounted on it",
       [&] {
         return writeInChild([&] { return withMount(mounted, nullptr, MS_BIND, nullptr, over.c_str()); }, mounted);
       },
       EBUSY, "the file is in use by the system (a mount point)", "файл занят системой"},
      {"too many open files",
       [&] {
         return writeInChild(
             [] {
               const rlimit none{0, 0};
               return ::setrlimit(RLIMIT_NOFILE, &none) == 0;
             },
             at("x.png"));
       },
       EMFILE, "too many files are open", "открыто слишком много файлов"},
      {"a name that ends in a slash", [&] { return here(at("x.png/")); }, EISDIR, "it is a folder, not a file",
       "это папка, а не файл"},
      // Conditions that cannot be made here, as their step reports them.
      {"over the disk quota", [&] { return given(EDQUOT, WriteStep::Write); }, EDQUOT, "the disk quota is used up",
       "превышена дисковая квота"},
      {"an I/O error", [&] { return given(EIO, WriteStep::Write); }, EIO, "an input/output error on the device",
       "ошибка ввода-вывода"},
      {"an immutable file", [&] { return given(EPERM, WriteStep::Replace); }, EPERM, "permission denied",
       "нет прав на запись"},
      {"the system's table of files full", [&] { return given(ENFILE, WriteStep::Create); }, ENFILE,
       "too many files are open", "открыто слишком много файлов"},
      {"a file mounted from another file system", [&] { return given(EXDEV, WriteStep::Rename); }, EXDEV,
       "the file is in use by the system (a mount point)", "файл занят системой"},
      {"a name FAT cannot hold", [&] { return given(EINVAL, WriteStep::Rename); }, EINVAL,
       "the file system does not allow this name", "файловая система не допускает такое имя"},
      {"a stop signal whose handler returned", [&] { return given(EINTR, WriteStep::Rename); }, EINTR,
       "the write was interrupted", "запись прервана"},
      {"an error of no row", [&] { return given(EINVAL, WriteStep::Write); }, EINVAL, std::strerror(EINVAL),
       "ошибка записи (22)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cause);
    const std::optional<WriteError> e = row.fail();
    if (!e) {
      std::printf("%s cannot be made here (not root?): that row is skipped\n", row.cause);
      continue;
    }
    EXPECT_EQ(e->err, row.err) << std::strerror(e->err);
    EXPECT_EQ(describeWriteError(*e), row.said);
    EXPECT_EQ(describeWriteErrorForUser(*e), row.shown);
  }
  EXPECT_EQ(support::readFile(mounted), "keep");
  ::chmod(at("locked").c_str(), 0755);
  for (const auto& entry : fs::recursive_directory_iterator(dir_))
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

// A stop signal taken by another thread of the program (GLib and Pango start
// some) removes the temporary file just as well, even when it comes while
// the writer's own thread, which holds the signals off there, is making the
// file. With fanotify the test stops the writer inside the open() that has
// just made the file, sends the signal, lets the other thread take it and
// only then lets the open() return; without it (it needs CAP_SYS_ADMIN) the
// signal comes while the writer writes small files over and over.
TEST_F(WrittenFiles, AStopSignalTakenByAnotherThreadRemovesTheTemporaryFile) {
  const fs::path folder = dir_ / "w";
  fs::create_directory(folder);
  const std::string target = (folder / "old.png").string();
  std::ofstream(target) << "old";
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    const int opens = fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY);
    const bool held = opens >= 0 && fanotify_mark(opens, FAN_MARK_ADD, FAN_OPEN_PERM | FAN_EVENT_ON_CHILD, AT_FDCWD,
                                                  folder.c_str()) == 0;
    if (!held) std::printf("no fanotify here: the signal comes at a moment of the kernel's choosing\n");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
      // The other thread takes every stop signal that the writer's thread holds off.
      std::thread([] {
        for (;;) ::pause();
      }).detach();
      if (!held) {
        sigset_t stops;
        sigemptyset(&stops);
        for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stops, s);
        ::pthread_sigmask(SIG_BLOCK, &stops, nullptr);
      }
      WriteError e;
      do {
        if (!writeFileAtomically(target, "new", &e)) _exit(2);
        if (::write(ready[1], "w", 1) != 1) _exit(3);
      } while (!held);
      _exit(0);
    }
    ::close(ready[1]);
    if (held) {
      pollfd p{opens, POLLIN, 0};
      ASSERT_EQ(::poll(&p, 1, 60000), 1) << "the writer never made its file";
      fanotify_event_metadata event{};
      ASSERT_EQ(::read(opens, &event, sizeof event), static_cast<ssize_t>(sizeof event));
      EXPECT_EQ(event.pid, child);
      kill(child, sig);
      while (signalWaits(child, sig)) std::this_thread::sleep_for(std::chrono::microseconds(100));
      const fanotify_response allow{event.fd, FAN_ALLOW};
      (void)!::write(opens, &allow, sizeof allow);
      ::close(event.fd);
    } else {
      char c = 0;
      ASSERT_EQ(::read(ready[0], &c, 1), 1);
      kill(child, sig);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ::close(ready[0]);
    if (opens >= 0) ::close(opens);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the write ended before the signal; status " << status;
    EXPECT_EQ(WTERMSIG(status), sig);
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder)) left.insert(entry.path().filename().string());
    EXPECT_EQ(left, std::set<std::string>{"old.png"});
    if (held) {
      EXPECT_EQ(support::readFile(target), "old");
    }
  }
}

// ---- the whole program ----

class ProgramFiles : public WrittenFiles {
 protected:
  void SetUp() override {
    if (!std::getenv("ZEPH_EXE")) GTEST_SKIP() << "ZEPH_EXE names the program under ctest";
    WrittenFiles::SetUp();
    std::ofstream(at("print.txt")) << "click 207\n";
  }
  zeph_test::Run print(const std::string& target) {
    return zeph_test::runProgram("--headless --print-to " + target + " --input " + at("print.txt"), "",
                                 "WIN16_TRACE=" + at("trace.jsonl"), 30);
  }
  std::string trace() { return support::readFile(at("trace.jsonl")); }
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
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(trace().find("не напечатан:\\nPDF (" + at(c.name) + ")\\n" + c.reason), std::string::npos) << trace();
  }
  if (device) {
    auto r = print(at("dev"));
    EXPECT_EQ(r.code, 1) << r.err;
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
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_EQ(support::readFile(at("old.pdf")), "old pdf");
  r = zeph_test::runProgram("--snapshot " + at("old.png"), "ulimit -f 8");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("cannot write the snapshot " + at("old.png") + ": the file is larger than the file size limit"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(support::readFile(at("old.png")), "old png");
  expectOnly({"old.pdf", "old.png", "print.txt"});
}

// Every output the program writes follows the same rules: a target it may
// not write is refused with the reason on stderr and exit code 1, and is
// left as it was; a legal long name is written.
TEST_F(ProgramFiles, EveryOutputRefusesTheSameTargets) {
  struct Output {
    const char* name;
    std::string args;     // {} is the target
    std::string message;  // what is said before the reason
  } outputs[] = {
      {"snapshot", "--snapshot {} 16031973", "cannot write the snapshot {}: "},
      {"print", "--headless --print-to {} --input " + at("print.txt"), "cannot print to {}: "},
      {"dump", "--dump-accessible {} 16031973", "cannot write {}: "},
  };
  auto with = [](std::string s, const std::string& target) {
    for (std::size_t p; (p = s.find("{}")) != std::string::npos;) s.replace(p, 2, target);
    return s;
  };
  // Some cases run as another user: as root, root may write anything. That
  // user runs a copy of the program of its own, in a folder it may enter:
  // the build tree may be in one only its owner may enter.
  const bool root = ::geteuid() == 0;
  const std::string setpriv = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  const support::TempDir reachable("program");
  const zeph_test::Program copy = root ? zeph_test::reachableCopy(reachable) : zeph_test::Program{};
  const bool asOther = root && std::system((setpriv + "true").c_str()) == 0 && !copy.exe.empty() &&
                       std::system((setpriv + "test -x " + copy.exe).c_str()) == 0;
  const std::string other = asOther ? setpriv : "";
  if (root && !asOther)
    std::printf(
        "running as root without setpriv, or with no folder user 65534 may enter for a copy of the program: "
        "the permission cases are skipped\n");
  if (!root) std::printf("not root: no file of another user can be made, that case is skipped\n");
  ::chmod(dir_.c_str(), 0755);
  fs::create_directory(at("shared"));
  ::chmod(at("shared").c_str(), 01777);  // sticky, as /tmp
  fs::create_directory(at("open"));
  ::chmod(at("open").c_str(), 0777);  // not sticky: anyone may rename in it

  struct Target {
    std::string name, path, reason;
    std::string user;  // the run's prefix (another user)
    std::string before;
    bool refused = true;
  };
  std::vector<Target> targets = {
      {"symbolic link", at("link"), "it is a symbolic link", "", "", true},
      {"FIFO", at("fifo"), "it is a pipe (FIFO)", "", "", true},
      {"/dev/full", "/dev/full", "it is a device", "", "", true},
      {"/proc/self/mem", "/proc/self/mem", "the folder takes no new files", "", "", true},
      {"file size limit", at("big"), "the file is larger than the file size limit", "", "ulimit -f 1", true},
      {"249-byte name", at(std::string(249, 'n')), "", "", "", false},
  };
  if (root) targets.push_back({"block device", at("block"), "it is a device", "", "", true});
  if (asOther || !root) targets.push_back({"0444 file", at("shared/ro"), "permission denied", other, "", true});
  if (asOther) {
    targets.push_back({"another's file, sticky folder", at("shared/theirs"), "permission denied", other, "", true});
    targets.push_back({"another's writable file", at("open/theirs"), "permission denied", other, "", true});
  }
  for (const Output& o : outputs) {
    for (const Target& t : targets) {
      SCOPED_TRACE(std::string(o.name) + " to " + t.name);
      // The targets, made afresh.
      for (const char* n : {"link", "fifo", "big", "block", "victim", "shared/ro", "shared/theirs", "open/theirs"})
        fs::remove(at(n));
      fs::remove(at(std::string(249, 'n')));
      std::ofstream(at("victim")) << "keep";
      fs::create_symlink(at("victim"), at("link"));
      ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0666), 0);
      std::ofstream(at("big")) << "keep";
      if (root) ::mknod(at("block").c_str(), S_IFBLK | 0600, makedev(7, 200));
      for (const char* n : {"shared/ro", "shared/theirs", "open/theirs"}) std::ofstream(at(n)) << "keep";
      ::chmod(at("shared/ro").c_str(), 0444);
      if (asOther) ::chown(at("shared/ro").c_str(), 65534, 65534);
      ::chmod(at("shared/theirs").c_str(), 0644);
      ::chmod(at("open/theirs").c_str(), 0666);

      const auto r = zeph_test::runProgram(with(o.args, t.path), t.before, t.user, 30,
                                           t.user.empty() ? zeph_test::thisProgram() : copy);
      if (!t.refused) {
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_GT(fs::file_size(t.path), 100u);
        continue;
      }
      EXPECT_EQ(r.code, 1) << r.err;
      EXPECT_NE(r.err.find(with(o.message, t.path) + t.reason), std::string::npos) << r.err;
      if (t.path != "/dev/full" && t.path != "/proc/self/mem" && t.name != "FIFO" && t.name != "block device") {
        EXPECT_EQ(support::readFile(t.path), "keep");
      }
      EXPECT_EQ(support::readFile(at("victim")), "keep");
      EXPECT_TRUE(fs::is_symlink(at("link")));
      EXPECT_TRUE(fs::is_fifo(at("fifo")));
      struct stat st {};
      if (t.path == at("shared/theirs") || t.path == at("open/theirs")) {
        ASSERT_EQ(::stat(t.path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 0u) << "the file stays its owner's";
      }
    }
  }
  // No temporary file is left anywhere.
  for (const auto& e : fs::recursive_directory_iterator(dir_))
    EXPECT_EQ(e.path().filename().string().rfind(".zeph-", 0), std::string::npos) << e.path();
}

// The accessible tree is written when the run ends, once the options and
// the script are accepted: a refused script, or the script itself named as
// the target, leaves the file as it was.
TEST_F(ProgramFiles, TheAccessibleTreeNeverDestroysTheInput) {
  std::ofstream(at("s.txt")) << "wait\n";
  std::ofstream(at("bad.txt")) << "fly away\n";
  std::ofstream(at("tree.txt")) << "keep";
  auto r = zeph_test::runProgram("--input " + at("bad.txt") + " --dump-accessible " + at("tree.txt"));
  EXPECT_EQ(r.code, 2) << r.err;
  EXPECT_EQ(support::readFile(at("tree.txt")), "keep");
  r = zeph_test::runProgram("--input " + at("s.txt") + " --dump-accessible " + at("s.txt"));
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_NE(r.err.find("cannot write " + at("s.txt") + ": it is the input script"), std::string::npos) << r.err;
  EXPECT_EQ(support::readFile(at("s.txt")), "wait\n");
  r = zeph_test::runProgram("--input " + at("s.txt") + " --dump-accessible " + at("tree.txt"));
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(support::readFile(at("tree.txt")).rfind("# idle point 1\ndialog ", 0), 0u);
}

TEST_F(ProgramFiles, TheFallbackSnapshotNeverWritesOverAFile) {
  std::ofstream(at("victim")) << "keep";
  fs::create_symlink(at("victim"), at("zeph.png"));
  auto r = zeph_test::runProgram("--headless", "cd " + dir_.string());
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("wrote the dialog as it first appears to " + at("zeph-1.png")), std::string::npos) << r.err;
  EXPECT_EQ(support::readFile(at("victim")), "keep");
  cairo_surface_t* s = cairo_image_surface_create_from_png(at("zeph-1.png").c_str());
  EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(s);
  // The next run takes the next free name.
  r = zeph_test::runProgram("--headless", "cd " + dir_.string());
  EXPECT_NE(r.err.find(at("zeph-2.png")), std::string::npos) << r.err;
  EXPECT_EQ(support::readFile(at("victim")), "keep");
}

}  // namespace
