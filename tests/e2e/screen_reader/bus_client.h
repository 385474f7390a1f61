// A client of the accessibility bus that speaks D-Bus itself, as a buggy or
// hostile one may: libatspi checks some values before it sends them, this
// client sends whatever it is given. It walks the objects of the
// applications on the bus and calls every method of every interface an
// object offers, with numbers at and past every limit.
#pragma once

#include <gio/gio.h>

#include <functional>
#include <string>
#include <vector>

namespace e2e {

struct BusObject {
  std::string bus, path;
  bool operator==(const BusObject&) const = default;
  auto operator<=>(const BusObject&) const = default;
};

class BusClient {
 public:
  // On the accessibility bus of the session bus at `sessionAddress`.
  explicit BusClient(const std::string& sessionAddress);
  ~BusClient();
  BusClient(const BusClient&) = delete;
  BusClient& operator=(const BusClient&) = delete;

  bool ok() const { return conn_ != nullptr; }
  const std::string& error() const { return error_; }

  // Every object under the applications of the registry, parents first.
  std::vector<BusObject> walk();
  // What the object says of itself; empty when it does not answer.
  std::string roleName(const BusObject& object);
  // Its role and the interfaces it offers, as one text: objects of one kind
  // are answered by the same code; empty when it does not answer.
  std::string kind(const BusObject& object);
  std::string name(const BusObject& object);

  struct Probe {
    int calls = 0;
    bool exists = false;                  // the object was there to ask
    std::vector<std::string> unanswered;  // calls that got no reply at all
  };
  // Calls every method of every interface that `object` says it offers, and
  // reads each of their properties, with hostile arguments; `after` is told
  // each call once it was answered. The probe stops at the first call that
  // gets no reply (the program died, or hangs). An action of the object is
  // never done (a button would close the window): only numbers that are no
  // action's go to DoAction.
  Probe probe(const BusObject& object, const std::function<void(const std::string& call)>& after);

 private:
  // The reply (owned by the caller), or null with `*error` set.
  GVariant* call(const BusObject& object, const char* iface, const char* method, GVariant* args, GError** error);
  GDBusConnection* conn_ = nullptr;
  std::string error_;
};

}  // namespace e2e
