// Looking through the accessible tree as a screen reader does.
#pragma once

#include <string>
#include <vector>

#include "user/accessible.h"

namespace zeph_test {

// Every node under (and with) `root`, depth first, in the tree's order.
inline void Walk(HWND root, std::vector<win16::a11y::Node>& out) {
  if (auto n = win16::a11y::describe(root)) out.push_back(*n);
  for (HWND c : win16::a11y::childrenOf(root)) Walk(c, out);
}

inline std::vector<win16::a11y::Node> NodesOf(HWND root) {
  std::vector<win16::a11y::Node> out;
  Walk(root, out);
  return out;
}

inline std::vector<win16::a11y::Node> WithRole(HWND root, win16::a11y::Role role) {
  std::vector<win16::a11y::Node> out;
  for (auto& n : NodesOf(root))
    if (n.role == role) out.push_back(n);
  return out;
}

// The node of this role and name; hwnd 0 when there is none.
inline win16::a11y::Node Named(HWND root, win16::a11y::Role role, const std::string& name) {
  for (auto& n : NodesOf(root))
    if (n.role == role && n.name == name) return n;
  return win16::a11y::Node{};
}

}  // namespace zeph_test
