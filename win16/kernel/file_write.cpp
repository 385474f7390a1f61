#include "kernel/file_write.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>

#include "kernel/layer_texts.h"
#include "kernel/program_info.h"

namespace win16::kernel {
namespace {

// The temporary file of the write under way, for the handlers of the
// signals that stop the program: they remove it before the program ends.
// A handler runs in whichever thread of the process takes the signal (GLib
// and Pango start threads of their own), so the file's state is one atomic
// word. The writer's thread holds the signals off while it makes, renames or
// removes the file (Busy): no handler runs there then. A handler in another
// thread removes the file when it is there under the name it can read
// (Pending); during a step it leaves the stop to the writer's thread
// (Stopped), which ends the step, removes what is left and stops the
// program with that signal itself.
enum TempState : int {
  kNoTemp,    // no temporary file
  kBusy,      // the writer's thread is making, renaming or removing it
  kPending,   // pendingTemp names it: a stop removes it
  kRemoving,  // a handler is removing it
  kStopped,   // Busy, and a stop came meanwhile: the writer's thread ends the program
};
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
char pendingTemp[PATH_MAX];
std::atomic<int> tempState{kNoTemp};
std::atomic<int> stopSignal{0};  // the signal of a stop that came during a step
static_assert(std::atomic<int>::is_always_lock_free, "the handlers use it");
struct sigaction beforeWrite[3];

// The signal does what it would have done without the write. Where it is
// held off (in the handler, or in the writer's thread during a step) it
// comes as soon as that ends.
void stopAsBefore(int sig) {
  for (std::size_t i = 0; i < 3; ++i)
    if (kStopSignals[i] == sig) ::sigaction(sig, &beforeWrite[i], nullptr);
  ::raise(sig);
}

void removePendingTemp(int sig) {
  const int savedErrno = errno;
  for (;;) {
    int state = tempState.load();
    if (state == kPending) {
      if (!tempState.compare_exchange_strong(state, kRemoving)) continue;
      ::unlink(pendingTemp);
      tempState.store(kNoTemp);
      break;
    }
    if (state == kBusy) {
      // The writer's thread is making, renaming or removing the file: it
      // ends the program when its step is done.
      stopSignal.store(sig);
      if (!tempState.compare_exchange_strong(state, kStopped)) continue;
      errno = savedErrno;
      return;
    }
    if (state == kStopped) {  // a stop is already under way
      errno = savedErrno;
      return;
    }
    if (state == kNoTemp) break;
    // Another thread's handler is removing it: that takes one system call.
    const timespec moment{0, 100000};
    ::nanosleep(&moment, nullptr);
  }
  stopAsBefore(sig);
  errno = savedErrno;
}

// While one lives, SIGINT, SIGTERM and SIGHUP remove the file it names
// (a signal the program ignores stays ignored).
class StopSignalsRemove {
 public:
  StopSignalsRemove() {
    struct sigaction sa {};
    sa.sa_handler = removePendingTemp;
    sigemptyset(&sa.sa_mask);
    for (int sig : kStopSignals) sigaddset(&sa.sa_mask, sig);
    for (std::size_t i = 0; i < 3; ++i) {
      ::sigaction(kStopSignals[i], nullptr, &beforeWrite[i]);
      installed_[i] = beforeWrite[i].sa_handler != SIG_IGN;
      if (installed_[i]) ::sigaction(kStopSignals[i], &sa, nullptr);
    }
  }
  StopSignalsRemove(const StopSignalsRemove&) = delete;
  StopSignalsRemove& operator=(const StopSignalsRemove&) = delete;
  ~StopSignalsRemove() {
    for (std::size_t i = 0; i < 3; ++i)
      if (installed_[i]) ::sigaction(kStopSignals[i], &beforeWrite[i], nullptr);
  }

 private:
  bool installed_[3] = {};
};

// The stop signals wait in this thread while it changes the temporary
// file's state (they may still come in another thread, whose handler waits).
class StopSignalsBlocked {
 public:
  StopSignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kStopSignals) sigaddset(&set, sig);
    ::pthread_sigmask(SIG_BLOCK, &set, &old_);
  }
  StopSignalsBlocked(const StopSignalsBlocked&) = delete;
  StopSignalsBlocked& operator=(const StopSignalsBlocked&) = delete;
  ~StopSignalsBlocked() { ::pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

 private:
  sigset_t old_;
};

// Takes the temporary file from state `from` to Busy; false when a stop
// has taken it meanwhile. Only with the stop signals blocked.
bool beginTempStep(int from) { return tempState.compare_exchange_strong(from, kBusy); }

// Ends a step with the file in state `to` (Pending: it is there under
// pendingTemp; NoTemp: it is not). When a stop came during the step, the
// file goes and the program stops with that signal, as soon as this thread
// lets the signals through again. Only with the stop signals blocked.
void endTempStep(int to) {
  int state = kBusy;
  if (tempState.compare_exchange_strong(state, to)) return;
  if (to == kPending) ::unlink(pendingTemp);
  tempState.store(kNoTemp);
  stopAsBefore(stopSignal.load());
}

// Closes a descriptor and removes a temporary file unless told to keep it.
class TempFile {
 public:
  TempFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    closeFd();
    if (kept_) return;
    const StopSignalsBlocked blocked;
    // Unless a stop has removed it already.
    if (beginTempStep(kPending)) {
      ::unlink(path_.c_str());
      endTempStep(kNoTemp);
    }
  }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  // Closes the descriptor; false with errno set when the close failed.
  bool closeFd() {
    if (fd_ < 0) return true;
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0;
  }
  void keep() { kept_ = true; }

 private:
  int fd_;
  std::string path_;
  bool kept_ = false;
};

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Whether the target's folder is there (a new file that cannot be made in
// a folder that is there is the folder's refusal, as in /proc).
bool folderIsThere(const std::string& path) {
  struct stat st {};
  return ::stat(folderOf(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool fail(WriteError* error, WriteStep step, int err) {
  if (error) {
    *error = WriteError{};
    error->err = err;
    error->step = step;
  }
  return false;
}

// Twelve random letters and digits (71 bits), from the kernel's generator.
bool randomName(char* out) {
  static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char bytes[12];
  std::size_t have = 0;
  while (have < sizeof bytes) {
    const ssize_t n = ::getrandom(bytes + have, sizeof bytes - have, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    have += static_cast<std::size_t>(n);
  }
  for (std::size_t i = 0; i < sizeof bytes; ++i) out[i] = kAlphabet[bytes[i] % 62];
  out[sizeof bytes] = '\0';
  return true;
}

// A new file next to the target, made exclusively under a short name that
// nobody can guess beforehand (and so cannot take first), whatever the
// length of the target's own name; the mode is 0666 less the umask, as for
// any file the user creates. The stop signals remove it from here on.
int openTemp(const std::string& path, std::string* tempPath) {
  const std::string stem = folderOf(path) + "/." + programInfo().name + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[13];
    if (!randomName(name)) {
      errno = EIO;
      return -1;
    }
    *tempPath = stem + name + ".tmp";
    if (tempPath->size() >= sizeof pendingTemp) {
      errno = ENAMETOOLONG;
      return -1;
    }
    const StopSignalsBlocked blocked;
    // A stop under way is removing what it found: this write ends with it.
    if (!beginTempStep(kNoTemp)) {
      errno = EINTR;
      return -1;
    }
    // Named for the handlers before it exists; it is theirs once it does.
    std::memcpy(pendingTemp, tempPath->c_str(), tempPath->size() + 1);
    const int fd = ::open(tempPath->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    const int err = errno;
    endTempStep(fd >= 0 ? kPending : kNoTemp);
    if (fd >= 0) return fd;
    errno = err;
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Puts the temporary file at a free name: fails with EEXIST when an entry
// of any kind (a dangling link included) is there.
bool placeAtFreeName(const std::string& temp, const std::string& path) {
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
  // A file system without RENAME_NOREPLACE: a hard link is just as exclusive.
  if (::link(temp.c_str(), path.c_str()) != 0) return false;
  ::unlink(temp.c_str());
  return true;
}

// Makes the temporary file for a write to `path`: its descriptor, or -1
// with the reason in *error.
int makeTemp(const std::string& path, std::string* tempPath, WriteError* error) {
  const int fd = openTemp(path, tempPath);
  if (fd < 0) fail(error, errno == ENOENT && !folderIsThere(path) ? WriteStep::Lookup : WriteStep::Create, errno);
  return fd;
}

// One temporary file at a time, which is what the handlers know of: writes
// from several threads take turns.
std::mutex& writeTurn() {
  static std::mutex turn;
  return turn;
}

}  // namespace

namespace {

// What is at the target now: false with the reason when it may not be
// written; *replacing when a regular file is there, with its status in *st.
bool targetAllowed(const std::string& path, WriteMode mode, WriteError* error, struct stat* out, bool* replacing) {
  struct stat& st = *out;
  *replacing = false;
  if (path.empty() || path.back() == '/') return fail(error, WriteStep::Lookup, EISDIR);
  if (::lstat(path.c_str(), &st) == 0) {
    if (mode == WriteMode::CreateNew) {
      if (error) {
        *error = WriteError{};
        error->err = EEXIST;
        error->step = WriteStep::Lookup;
        error->exists = true;
      }
      return false;
    }
    if (!S_ISREG(st.st_mode)) {
      if (error) {
        *error = WriteError{};
        error->notRegular = true;
        error->fileType = st.st_mode & S_IFMT;
        error->err = S_ISDIR(st.st_mode) ? EISDIR : 0;
      }
      return false;
    }
    // As for a copy over it: a file the user could not open for writing is
    // not replaced, and neither is one of another user, which the new file
    // would take from them (unless the owner can be kept, as root can).
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return fail(error, WriteStep::Replace, errno);
    if (st.st_uid != ::geteuid() && ::geteuid() != 0) return fail(error, WriteStep::Replace, EACCES);
    *replacing = true;
  } else if (errno != ENOENT) {
    return fail(error, WriteStep::Lookup, errno);
  }
  return true;
}

}  // namespace

bool writableTarget(const std::string& path, WriteError* error, WriteMode mode) {
  struct stat st {};
  bool replacing = false;
  if (!targetAllowed(path, mode, error, &st, &replacing)) return false;
  // A new file needs a folder that takes it, which only making one tells
  // for certain (root passes every permission check, and a folder of /proc
  // takes no file whatever its mode says): the file is made and removed.
  const std::lock_guard<std::mutex> turn(writeTurn());
  const StopSignalsRemove stopSignalsRemove;
  std::string tempPath;
  const int fd = makeTemp(path, &tempPath, error);
  if (fd < 0) return false;
  const TempFile probe(fd, tempPath);
  if (error) *error = WriteError{};
  return true;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, WriteError* error, WriteMode mode) {
  struct stat st {};
  bool replacing = false;
  if (!targetAllowed(path, mode, error, &st, &replacing)) return false;

  const std::lock_guard<std::mutex> turn(writeTurn());
  const StopSignalsRemove stopSignalsRemove;
  std::string tempPath;
  const int fd = makeTemp(path, &tempPath, error);
  if (fd < 0) return false;
  TempFile temp(fd, tempPath);
  // A replaced file keeps its permissions, and its owner where that can be.
  if (replacing) {
    if ((st.st_uid != ::geteuid() || st.st_gid != ::getegid()) && ::fchown(temp.fd(), st.st_uid, st.st_gid) != 0 &&
        st.st_uid != ::geteuid())
      return fail(error, WriteStep::Replace, EACCES);
    ::fchmod(temp.fd(), st.st_mode & 0777);
  }
  if (!writeAll(temp.fd(), bytes)) return fail(error, WriteStep::Write, errno);
  // The data reaches the disk before the name does: without this, a crash
  // soon after the rename can leave the name on an empty or partly written
  // file in place of the old one (the rename may be journalled before the
  // data blocks are allocated), and the file would not be whole after all.
  if (::fsync(temp.fd()) != 0 && errno != EINVAL && errno != EROFS) return fail(error, WriteStep::Write, errno);
  if (!temp.closeFd()) return fail(error, WriteStep::Write, errno);

  {
    // Once the file has its name there is nothing left for a signal to remove.
    const StopSignalsBlocked blocked;
    if (!beginTempStep(kPending)) return fail(error, WriteStep::Rename, EINTR);  // a stop has removed it
    const bool placed = mode == WriteMode::CreateNew ? placeAtFreeName(temp.path(), path)
                                                     : ::rename(temp.path().c_str(), path.c_str()) == 0;
    const int err = errno;
    endTempStep(placed ? kNoTemp : kPending);
    if (!placed) {
      fail(error, WriteStep::Rename, err);
      if (error && mode == WriteMode::CreateNew && err == EEXIST) error->exists = true;
      return false;
    }
    temp.keep();
  }
  // The folder is not synced. That would make the new name itself survive
  // a crash, and nothing more: without it a crash leaves the old file, or no
  // file, whole either way. What is written here (a snapshot, a printed
  // page) is made again by running again, and a second flush would add
  // another wait for the disk to every run (4-6 ms measured here, more on
  // a busy disk).
  if (error) *error = WriteError{};
  return true;
}

namespace {

// What each errno of each step means, said on stderr and shown to the user.
// The first row of the step, or of any step, that has the errno is taken.
constexpr auto kAnyStep = static_cast<WriteStep>(0xff);
struct WriteCause {
  WriteStep step;
  int err;
  const char* said;
  LayerText shown;
};
constexpr WriteCause kWriteCauses[] = {
    // The folder is there, but the file system makes no files in it (/proc).
    {WriteStep::Create, ENOENT, "the folder takes no new files", LayerText::FolderTakesNoFiles},
    {kAnyStep, ENOENT, "no such folder", LayerText::NoSuchFolder},
    // Search permission is missing on a folder of the path.
    {WriteStep::Lookup, EACCES, "a folder on the path cannot be opened (permission denied)",
     LayerText::FolderNotSearchable},
    // The file, or the folder that is to take the new file, may not be written.
    {kAnyStep, EACCES, "permission denied", LayerText::NoWritePermission},
    {kAnyStep, EPERM, "permission denied", LayerText::NoWritePermission},
    {kAnyStep, EROFS, "the file system is read-only", LayerText::ReadOnlyDisk},
    {kAnyStep, ENOSPC, "no space left on the device", LayerText::DiskFull},
    {kAnyStep, EDQUOT, "the disk quota is used up", LayerText::OverQuota},
    {kAnyStep, ENAMETOOLONG, "the name is too long", LayerText::NameTooLong},
    {kAnyStep, ELOOP, "the path has a loop of symbolic links", LayerText::LinkLoop},
    {kAnyStep, ENOTDIR, "a part of the path is not a folder", LayerText::PathNotFolder},
    {kAnyStep, EISDIR, "it is a folder, not a file", LayerText::IsFolder},
    {kAnyStep, EFBIG, "the file is larger than the file size limit", LayerText::FileTooLarge},
    {kAnyStep, EMFILE, "too many files are open", LayerText::TooManyOpenFiles},
    {kAnyStep, ENFILE, "too many files are open", LayerText::TooManyOpenFiles},
    // The target is a mount point (a file mounted over it).
    {WriteStep::Rename, EBUSY, "the file is in use by the system (a mount point)", LayerText::FileInUse},
    {WriteStep::Rename, EXDEV, "the file is in use by the system (a mount point)", LayerText::FileInUse},
    // A name that the file system cannot hold (such as "?" or ":" on FAT).
    {WriteStep::Rename, EINVAL, "the file system does not allow this name", LayerText::NameNotAllowed},
    {kAnyStep, EIO, "an input/output error on the device", LayerText::InputOutputError},
    // A stop signal removed the file, and the program went on.
    {kAnyStep, EINTR, "the write was interrupted", LayerText::WriteInterrupted},
};

const WriteCause* causeOf(const WriteError& e) {
  for (const WriteCause& c : kWriteCauses)
    if (c.err == e.err && (c.step == kAnyStep || c.step == e.step)) return &c;
  return nullptr;
}

}  // namespace

std::string describeWriteError(const WriteError& e) {
  if (e.exists) return "the file already exists and is not written over";
  if (e.notRegular) {
    switch (e.fileType) {
      case S_IFDIR:
        return "it is a folder, not a file";
      case S_IFCHR:
      case S_IFBLK:
        return "it is a device, not a regular file";
      case S_IFIFO:
        return "it is a pipe (FIFO), not a regular file";
      case S_IFSOCK:
        return "it is a socket, not a regular file";
      case S_IFLNK:
        return "it is a symbolic link, which is not written through";
      default:
        return "it is not a regular file";
    }
  }
  if (const WriteCause* cause = causeOf(e)) return cause->said;
  return std::strerror(e.err);
}

std::string describeWriteErrorForUser(const WriteError& e) {
  if (e.exists) return layerText(LayerText::FileExists);
  if (e.notRegular) {
    switch (e.fileType) {
      case S_IFDIR:
        return layerText(LayerText::IsFolder);
      case S_IFCHR:
      case S_IFBLK:
        return layerText(LayerText::IsDevice);
      case S_IFIFO:
        return layerText(LayerText::IsPipe);
      case S_IFLNK:
        return layerText(LayerText::IsLink);
      default:
        return layerText(LayerText::NotRegularFile);
    }
  }
  if (const WriteCause* cause = causeOf(e)) return layerText(cause->shown);
  return std::string(layerText(LayerText::WriteFailed)) + " (" + std::to_string(e.err) + ")";
}

}  // namespace win16::kernel
