// The records on a window: a short list, searched by type.
#include "user/windows/window_records.h"

#include "user/windows/window.h"

namespace win16::user {
namespace {

bool isKind(const WindowRecord& record, const std::type_info& kind) { return typeid(record) == kind; }

}  // namespace

WindowRecord* findRecord(HWND hwnd, const std::type_info& kind) {
  Window* w = find(hwnd);
  if (!w) return nullptr;
  for (const auto& r : w->records)
    if (isKind(*r, kind)) return r.get();
  return nullptr;
}

WindowRecord* addRecord(HWND hwnd, std::unique_ptr<WindowRecord> record) {
  Window* w = find(hwnd);
  if (!w || !record) return nullptr;
  const WindowRecord& fresh = *record;
  for (auto& r : w->records)
    if (isKind(*r, typeid(fresh))) {
      r = std::move(record);
      return r.get();
    }
  w->records.push_back(std::move(record));
  return w->records.back().get();
}

void dropRecord(HWND hwnd, const std::type_info& kind) {
  Window* w = find(hwnd);
  if (!w) return;
  // Taken out of the list before it is destroyed, so that its destructor
  // finds the list whole.
  for (auto it = w->records.begin(); it != w->records.end(); ++it)
    if (isKind(**it, kind)) {
      std::unique_ptr<WindowRecord> going = std::move(*it);
      w->records.erase(it);
      return;
    }
}

}  // namespace win16::user
