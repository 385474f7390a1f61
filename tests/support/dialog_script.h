// Drives the real main dialog on the headless host: each step runs at one
// idle point of whichever modal loop is running (the dialog's, or a message
// box's), as a user acting between two looks at the screen.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/main_dialog.h"
#include "host/headless/headless.h"
#include "kernel/resources.h"
#include "win16.h"

namespace zeph_test {

// Text of a window, as the program stores it (code page 1251).
inline std::string WindowText(HWND hwnd) {
  char buffer[256] = {};
  GetWindowText(hwnd, buffer, sizeof buffer);
  return buffer;
}

inline std::string FieldText(HWND dlg, INT16 id) { return WindowText(GetDlgItem(dlg, id)); }

// The caption and the texts of the children of a top-level window.
inline std::vector<std::string> TextsOf(HWND top) {
  std::vector<std::string> texts{WindowText(top)};
  for (HWND child = GetWindow(top, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    texts.push_back(WindowText(child));
  return texts;
}

inline bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::ranges::find(texts, text) != texts.end();
}

class DialogScript {
 public:
  HWND dlg{};

  DialogScript& step(std::function<void()> action) {
    steps_.push_back(std::move(action));
    return *this;
  }
  DialogScript& click(INT16 id) {
    return step([this, id] { win16::headless::clickControl(dlg, id); });
  }
  DialogScript& key(UINT vk) {
    return step([this, vk] { win16::headless::key(dlg, vk); });
  }
  // Moves the focus to the field as the dialog manager does for a Tab
  // (which selects its text), then selects all of it once more with the
  // keys and types over it.
  DialogScript& typeInto(INT16 id, std::string text) {
    return step([this, id, text = std::move(text)] {
      SendMessage(dlg, WM_NEXTDLGCTL, static_cast<WPARAM>(GetDlgItem(dlg, id).h), TRUE);
      win16::headless::key(dlg, VK_HOME);
      win16::headless::keyWith(dlg, VK_END, true, false);
      win16::headless::key(dlg, VK_DELETE);
      if (!text.empty()) win16::headless::typeText(dlg, text);
    });
  }
  DialogScript& typeDate(INT16 firstId, INT16 day, INT16 month, INT16 year) {
    typeInto(firstId, std::to_string(day));
    typeInto(static_cast<INT16>(firstId + 1), std::to_string(month));
    return typeInto(static_cast<INT16>(firstId + 2), std::to_string(year));
  }

  // Runs the dialog from a fresh headless host until the steps are done and
  // the host has closed what is left open.
  void run(CalDate birth) {
    win16::headless::installFresh();
    hAppInstance = win16::res::programInstance();
    win16::headless::onIdle([this] { dlg = win16::headless::activeWindow(); });
    for (auto& s : steps_) win16::headless::onIdle(s);
    RunMainDialog(HWND(), birth);
    // Steps the dialog never reached must not run in a later loop.
    win16::headless::clearIdleActions();
  }

 private:
  std::vector<std::function<void()>> steps_;
};

}  // namespace zeph_test
