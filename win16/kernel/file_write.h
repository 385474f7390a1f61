// Writing a whole file so that it is either all there or not changed at all.
//
// The bytes go to a new temporary file in the target's folder (created
// exclusively, with the user's umask), are flushed to the disk, and only
// then take the target's name (the rename itself is not flushed: a crash
// may undo it, and leaves the old file whole). A failure removes the
// temporary file and leaves whatever was at the target untouched, and so
// does a signal that stops the program during the write (SIGINT, SIGTERM,
// SIGHUP), whichever thread of the process takes it; writes from several
// threads take turns. A target that exists and is not a regular file (a device, a FIFO, a folder, a symbolic
// link) is refused, and nothing is written or removed; so is a file that
// the user could not open for writing, or that belongs to another user (the
// new file would be the writer's: root keeps the owner instead).
#pragma once

#include <string>
#include <string_view>

namespace win16::kernel {

enum class WriteMode {
  Replace,    // the new file takes the name, replacing a regular file there
  CreateNew,  // the name must be free: an existing entry of any kind is kept
};

// The step of a write that failed: what an errno means depends on it (no
// such entry while following the path is a missing folder, but when making
// the new file in a folder that is there, a folder that takes no files).
enum class WriteStep : unsigned char {
  Lookup,   // following the path to the target and its folder
  Replace,  // whether the file that is there may be replaced
  Create,   // making the new file in the folder
  Write,    // writing it, flushing it to the disk and closing it
  Rename,   // giving it the target's name
};

struct WriteError {
  int err = 0;  // errno of the failing step, 0 when none
  WriteStep step = WriteStep::Lookup;
  bool notRegular = false;  // the target exists and is not a regular file
  unsigned fileType = 0;    // then its type (the S_IFMT bits of lstat)
  bool exists = false;      // CreateNew: the name is taken
};

// Writes `bytes` to `path` as above; false with the reason in `error`.
bool writeFileAtomically(const std::string& path, std::string_view bytes, WriteError* error,
                         WriteMode mode = WriteMode::Replace);

// Whether writeFileAtomically(path) would be let write there now: the
// target as above, and a folder that takes a new file (one is made there
// and removed again: nothing else tells for certain). For an output that is
// written late, to refuse it before the work starts.
bool writableTarget(const std::string& path, WriteError* error, WriteMode mode = WriteMode::Replace);

// The reason in English, for messages on stderr ("no space left on the
// device"); the reasons of every step and errno are one table.
std::string describeWriteError(const WriteError& error);

// The reason in the user interface's language (UTF-8), for message boxes.
std::string describeWriteErrorForUser(const WriteError& error);

}  // namespace win16::kernel
