// SHELL's ShellExecute: the only operation is "open", which hands the
// target to the host's default handler (one argument, never a shell).
#include <strings.h>

#include <string>
#include <string_view>

#include "kernel/codepage.h"
#include "trace/trace.h"
#include "user/driver.h"
#include "win16/shell.h"
#include "win16/user.h"

namespace {

// A target that names a scheme ("http:", "mailto:") is an address, not a path.
bool HasScheme(std::string_view target) {
  const auto colon = target.find(':');
  if (colon == std::string_view::npos || colon < 2) return false;  // "C:" is no scheme
  for (std::size_t i = 0; i < colon; ++i) {
    const char c = target[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    if (!letter && !(i > 0 && other)) return false;
  }
  return true;
}

}  // namespace

HINSTANCE ShellExecute(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT16 showCmd) {
  (void)owner;       // the host's handler shows no window of ours
  (void)parameters;  // documents and addresses take no parameters
  (void)showCmd;
  // A null operation means "open", as documented; no other verb is known.
  if (operation != nullptr && operation[0] != '\0' && strcasecmp(operation, "open") != 0)
    return HINSTANCE(SE_ERR_NOASSOC);
  if (file == nullptr || file[0] == '\0') return HINSTANCE(SE_ERR_FNF);

  std::string target = win16::cp::toUtf8(file);
  if (directory != nullptr && directory[0] != '\0' && target[0] != '/' && !HasScheme(target)) {
    std::string dir = win16::cp::toUtf8(directory);
    if (dir.back() != '/') dir += '/';
    target = dir + target;
  }

  auto& host = win16::user::driver();
  const int answer = host.shellOpen(target);
  // Traced here, so that every host's opens are seen alike.
  if (win16::trace::enabled())
    win16::trace::Record("ShellOpen").str("target", target).num("result", answer).str("host", host.name()).emit();
  if (answer > 32) return HINSTANCE(static_cast<WORD>(answer > 0xFFFF ? 0xFFFF : answer));
  if (answer < 0) return HINSTANCE(SE_ERR_NOASSOC);
  return HINSTANCE(static_cast<WORD>(answer));
}
