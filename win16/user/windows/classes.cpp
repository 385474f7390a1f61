// Window classes: the program's own and the system's (BUTTON, EDIT, STATIC
// and the dialog class), found by name without regard to case.
#include <strings.h>

#include <string>
#include <vector>

#include "user/windows/window.h"

namespace win16::user {
namespace {

// Keeps the window classes of the process in one list and finds them by name. RegisterClass adds a
// program's class under its instance and addSystemClass adds a system one; findClass and
// GetClassInfo search through lookup, which looks at one kind at a time. Entries are shared
// pointers, so whoever still holds a class keeps it alive after resetClasses empties the list.
std::vector<std::shared_ptr<WndClass>>& classes() {
  static std::vector<std::shared_ptr<WndClass>> c;
  return c;
}

bool sameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

std::shared_ptr<WndClass> lookup(const std::string& name, HINSTANCE instance, bool systemOnly) {
  for (auto& c : classes()) {
    if (!sameName(c->name, name)) continue;
    if (systemOnly ? c->system : (!c->system && c->wc.hInstance == instance)) return c;
  }
  return nullptr;
}

}  // namespace

void resetClasses() { classes().clear(); }

// Brings both kinds of name to one string form: the integer atom 5 becomes "#5". Null gives an
// empty string, which findClass and RegisterClass refuse.
std::string atomName(LPCSTR name) {
  if (!name) return {};
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
  return name;
}

std::shared_ptr<WndClass> findClass(LPCSTR name, HINSTANCE instance) {
  ensureStarted();
  std::string n = atomName(name);
  if (n.empty()) return nullptr;
  // The instance's own class comes first, so a program can register a name that the system also
  // uses and get its own.
  if (auto c = lookup(n, instance, false)) return c;
  // A class that the program made global, then the system's.
  for (auto& c : classes())
    if (!c->system && (c->wc.style & CS_GLOBALCLASS) && sameName(c->name, n)) return c;
  return lookup(n, HINSTANCE(), true);
}

void addSystemClass(const WNDCLASS& wc) {
  auto c = std::make_shared<WndClass>();
  c->name = wc.lpszClassName;
  c->wc = wc;
  c->wc.lpszMenuName = nullptr;
  // Points into the class's own string, not the caller's, so it stays valid as long as the class
  // does.
  c->wc.lpszClassName = c->name.c_str();
  c->system = true;
  classes().push_back(std::move(c));
}

}  // namespace win16::user

using namespace win16::user;

BOOL RegisterClass(const WNDCLASS* wc) {
  ensureStarted();
  if (!wc || !wc->lpfnWndProc || !wc->lpszClassName) return FALSE;
  if (wc->cbClsExtra < 0 || wc->cbWndExtra < 0) return FALSE;
  std::string name = atomName(wc->lpszClassName);
  // The same name in another case counts as a duplicate, but only within this instance; system
  // classes do not stand in the way.
  if (name.empty() || lookup(name, wc->hInstance, false)) return FALSE;
  auto c = std::make_shared<WndClass>();
  c->name = name;
  c->wc = *wc;
  c->wc.lpszMenuName = nullptr;
  c->wc.lpszClassName = c->name.c_str();
  c->extra.assign(static_cast<std::size_t>(wc->cbClsExtra), 0);
  classes().push_back(std::move(c));
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wc) {
  ensureStarted();
  std::string name = atomName(className);
  std::shared_ptr<WndClass> c = instance ? lookup(name, instance, false) : nullptr;
  if (!c) c = lookup(name, HINSTANCE(), true);
  if (!c) return FALSE;
  // A null wc is allowed and only asks whether the class exists.
  if (wc) *wc = c->wc;
  return TRUE;
}
