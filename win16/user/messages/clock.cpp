// The time stamps of messages, in milliseconds. The headless host moves the
// clock on at every idle point, so that clicks of separate steps are never
// taken for a double click.
#include <chrono>

#include "user/messages/messages.h"
#include "user/windows/window.h"

namespace win16::user {
namespace {

DWORD offset = 0;

DWORD realMs() {
  static const auto start = std::chrono::steady_clock::now();
  return static_cast<DWORD>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

}  // namespace

DWORD messageTime() { return realMs() + offset; }
void advanceClock(DWORD ms) { offset += ms; }

}  // namespace win16::user
