// A program that took the clipboard and then hung: an X client that owns
// the clipboard and answers none of the requests for its text. It counts
// them, so a test can tell how often the program asked. Xlib stays in its
// own file, where its macros meet no other header.
#pragma once

#include <string>

namespace e2e {

class SilentClipboardOwner {
 public:
  explicit SilentClipboardOwner(const std::string& display);
  ~SilentClipboardOwner();
  SilentClipboardOwner(const SilentClipboardOwner&) = delete;
  SilentClipboardOwner& operator=(const SilentClipboardOwner&) = delete;
  // Whether it owns the clipboard now.
  bool owns() const { return owns_; }
  // How many requests for the clipboard's contents have reached it so far
  // (each left unanswered).
  int requestsSeen();

 private:
  void* display_ = nullptr;  // the connection, a Display*
  bool owns_ = false;
  int requests_ = 0;
};

}  // namespace e2e
