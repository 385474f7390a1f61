#include "kernel/file_write.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include "kernel/layer_texts.h"

namespace win16::kernel {
namespace {

// Closes a descriptor and removes a temporary file unless told to keep it.
class TempFile {
 public:
  TempFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    closeFd();
    if (!kept_) ::unlink(path_.c_str());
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

std::string baseOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool fail(WriteError* error, int err) {
  if (error) {
    *error = WriteError{};
    error->err = err;
  }
  return false;
}

// A new file next to the target, made exclusively; the mode is 0666 less
// the umask, as for any file the user creates.
int openTemp(const std::string& path, std::string* tempPath) {
  static unsigned counter = 0;
  const std::string stem = folderOf(path) + "/." + baseOf(path) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    const unsigned long salt = (static_cast<unsigned long>(::getpid()) << 20) ^
                               static_cast<unsigned long>(std::time(nullptr)) ^
                               static_cast<unsigned long>(++counter * 2654435761u);  // a 32-bit hash
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "%08lx.tmp", salt & 0xFFFFFFFFul);
    *tempPath = stem + suffix;
    const int fd = ::open(tempPath->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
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

}  // namespace

bool writeFileAtomically(const std::string& path, std::string_view bytes, WriteError* error, WriteMode mode) {
  if (path.empty() || path.back() == '/') return fail(error, EISDIR);
  struct stat st {};
  bool replacing = false;
  if (::lstat(path.c_str(), &st) == 0) {
    if (mode == WriteMode::CreateNew) {
      if (error) {
        *error = WriteError{};
        error->err = EEXIST;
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
    replacing = true;
  } else if (errno != ENOENT) {
    return fail(error, errno);
  }

  std::string tempPath;
  const int fd = openTemp(path, &tempPath);
  if (fd < 0) return fail(error, errno);
  TempFile temp(fd, tempPath);
  // A replaced file keeps its permissions.
  if (replacing) ::fchmod(temp.fd(), st.st_mode & 0777);
  if (!writeAll(temp.fd(), bytes)) return fail(error, errno);
  // The data reaches the disk before the name does: without this, a crash
  // soon after the rename can leave the name on an empty or partly written
  // file in place of the old one (the rename may be journalled before the
  // data blocks are allocated), and the file would not be whole after all.
  if (::fsync(temp.fd()) != 0 && errno != EINVAL && errno != EROFS) return fail(error, errno);
  if (!temp.closeFd()) return fail(error, errno);

  if (mode == WriteMode::CreateNew) {
    if (!placeAtFreeName(temp.path(), path)) {
      const int err = errno;
      fail(error, err);
      if (error && err == EEXIST) error->exists = true;
      return false;
    }
  } else if (::rename(temp.path().c_str(), path.c_str()) != 0) {
    return fail(error, errno);
  }
  temp.keep();
  // The folder is not synced. That would make the new name itself survive
  // a crash, and nothing more: without it a crash leaves the old file, or no
  // file, whole either way. What is written here (a snapshot, a printed
  // page) is made again by running again, and a second flush would add
  // another wait for the disk to every run (4-6 ms measured here, more on
  // a busy disk).
  if (error) *error = WriteError{};
  return true;
}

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
  switch (e.err) {
    case ENOENT:
      return "no such folder";
    case EACCES:
    case EPERM:
      return "permission denied";
    case ENOSPC:
    case EDQUOT:
      return "no space left on the device";
    case EROFS:
      return "the file system is read-only";
    case EISDIR:
      return "it is a folder, not a file";
    case ENAMETOOLONG:
      return "the name is too long";
    case EFBIG:
      return "the file is larger than the file size limit";
    case ENOTDIR:
      return "a part of the path is not a folder";
    default:
      return std::strerror(e.err);
  }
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
  switch (e.err) {
    case ENOENT:
      return layerText(LayerText::NoSuchFolder);
    case EACCES:
    case EPERM:
      return layerText(LayerText::NoWritePermission);
    case ENOSPC:
    case EDQUOT:
      return layerText(LayerText::DiskFull);
    case EROFS:
      return layerText(LayerText::ReadOnlyDisk);
    case EISDIR:
      return layerText(LayerText::IsFolder);
    case ENAMETOOLONG:
      return layerText(LayerText::NameTooLong);
    case EFBIG:
      return layerText(LayerText::FileTooLarge);
    case ENOTDIR:
      return layerText(LayerText::PathNotFolder);
    default:
      return std::string(layerText(LayerText::WriteFailed)) + " (" + std::to_string(e.err) + ")";
  }
}

}  // namespace win16::kernel
