// Window objects for the tests: they note what reaches their operations in
// a journal that the test owns, so it survives the objects.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "win16.h"
#include "wndobj/wndobj.h"

struct Journal {
  // (object name, message) in arrival at the classes' own HandleMessage.
  std::vector<std::pair<std::string, UINT>> messages;
  std::vector<std::pair<std::string, UINT>> commands;  // at an own HandleCommand
  int constructed = 0;
  int destructed = 0;
  int adjustCalls = 0;
  int paints = 0;

  bool Saw(const std::string& name, UINT message) const {
    return std::ranges::any_of(messages, [&](const auto& m) { return m.first == name && m.second == message; });
  }
};

class Probe : public WndObj {
 public:
  Probe(Journal& journal, std::string name, std::string className, WndObj* parentObj = nullptr)
      : WndObj(parentObj), journal_(journal), name_(std::move(name)), className_(std::move(className)) {
    ++journal_.constructed;
  }
  ~Probe() override { ++journal_.destructed; }

  void AdjustClass(WNDCLASS& wc) override {
    ++journal_.adjustCalls;
    if (adjust) adjust(wc);
  }
  void GetCreateParams(CreateParams& cp) override {
    cp.style = style;
    cp.title = title;
  }
  const char* ClassName() override { return className_.c_str(); }
  void HandleMessage(MsgRec& msg) override {
    journal_.messages.emplace_back(name_, msg.message);
    if (hook && hook(*this, msg)) return;
    WndObj::HandleMessage(msg);
  }
  void Paint(HDC hdc, PAINTSTRUCT& ps) override {
    ++journal_.paints;
    if (paint) paint(hdc, ps);
  }
  bool CanClose() override { return agreesToClose && WndObj::CanClose(); }

  const std::string& Name() const { return name_; }

  DWORD style = WS_CHILD | WS_VISIBLE;
  const char* title = nullptr;
  bool agreesToClose = true;
  // Runs first at every message; true means handled, no base handling.
  std::function<bool(Probe&, MsgRec&)> hook;
  std::function<void(WNDCLASS&)> adjust;
  std::function<void(HDC, PAINTSTRUCT&)> paint;

 protected:
  Journal& journal_;

 private:
  std::string name_;
  std::string className_;
};

// A class that handles commands itself.
class CommandProbe : public Probe {
 public:
  using Probe::Probe;
  void HandleCommand(MsgRec& msg) override {
    journal_.commands.emplace_back(Name(), msg.message);
    msg.result = 77;
  }
};
