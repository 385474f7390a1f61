#include "e2e/screen_reader/bus_client.h"

#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <set>

namespace e2e {
namespace {

constexpr int kTimeoutMs = 20000;  // a sanitizer build is slow, not dead
constexpr const char* kAtspi = "org.a11y.atspi.";

// The numbers a client may send: offsets and indices at and past every end,
// and enumerations past their last value.
constexpr std::array<std::int32_t, 7> kInt32 = {0, 1, -1, 64, 1000000, INT32_MIN, INT32_MAX};
constexpr std::array<std::uint32_t, 14> kUint32 = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 99, 0x80000000u, 0xffffffffu};
constexpr std::array<std::int16_t, 6> kInt16 = {0, 1, -1, 64, INT16_MIN, INT16_MAX};
constexpr std::array<std::uint16_t, 5> kUint16 = {0, 1, 10, 99, UINT16_MAX};
constexpr std::array<double, 7> kDouble = {0.0,
                                           -1.0,
                                           1e6,
                                           1e308,
                                           std::numeric_limits<double>::quiet_NaN(),
                                           std::numeric_limits<double>::infinity(),
                                           -std::numeric_limits<double>::infinity()};
constexpr std::size_t kRows = kUint32.size();  // the longest list

template <class List>
auto pick(const List& list, std::size_t k) {
  return list[k % list.size()];
}

const std::string& longText() {
  static const std::string text(1000, 'x');
  return text;
}

// Row `k` of the hostile values of `type` (a floating reference).
GVariant* hostile(const GVariantType* type, std::size_t k) {
  if (g_variant_type_is_array(type)) {
    const GVariantType* element = g_variant_type_element(type);
    if (k % 2 == 0) return g_variant_new_array(element, nullptr, 0);
    GVariant* one = hostile(element, k);
    return g_variant_new_array(element, &one, 1);
  }
  if (g_variant_type_is_dict_entry(type))
    return g_variant_new_dict_entry(hostile(g_variant_type_key(type), k), hostile(g_variant_type_value(type), k));
  if (g_variant_type_is_tuple(type)) {
    std::vector<GVariant*> items;
    for (const GVariantType* t = g_variant_type_first(type); t; t = g_variant_type_next(t))
      items.push_back(hostile(t, k));
    return g_variant_new_tuple(items.data(), items.size());
  }
  if (g_variant_type_is_maybe(type))
    return g_variant_new_maybe(g_variant_type_element(type),
                               k % 2 ? hostile(g_variant_type_element(type), k) : nullptr);
  const char* texts[] = {"", "x", "Ж", "a:b", longText().c_str()};
  switch (g_variant_type_peek_string(type)[0]) {
    case 'b':
      return g_variant_new_boolean(k % 2);
    case 'y':
      return g_variant_new_byte(static_cast<guchar>(pick(kUint16, k)));
    case 'n':
      return g_variant_new_int16(pick(kInt16, k));
    case 'q':
      return g_variant_new_uint16(pick(kUint16, k));
    case 'i':
      return g_variant_new_int32(pick(kInt32, k));
    case 'u':
      return g_variant_new_uint32(pick(kUint32, k));
    case 'x':
      return g_variant_new_int64(k % 2 ? INT64_MIN : pick(kInt32, k));
    case 't':
      return g_variant_new_uint64(k % 2 ? UINT64_MAX : pick(kUint32, k));
    case 'd':
      return g_variant_new_double(pick(kDouble, k));
    case 's':
      return g_variant_new_string(texts[k % std::size(texts)]);
    case 'o':
      return g_variant_new_object_path(k % 2 ? "/org/a11y/atspi/accessible/root" : "/org/a11y/atspi/null");
    case 'g':
      return g_variant_new_signature(k % 2 ? "i" : "");
    case 'v':
      return g_variant_new_variant(g_variant_new_int32(pick(kInt32, k)));
    default:
      return nullptr;  // a file descriptor or a type no method here takes
  }
}

// The argument tuples to send to a method taking `types`: row k of every
// argument at once, then each argument through its rows with the others at
// row 0. Each is a full reference.
std::vector<GVariant*> argumentRows(const std::vector<const GVariantType*>& types) {
  std::vector<GVariant*> rows;
  const auto make = [&](const std::function<std::size_t(std::size_t)>& rowOf) {
    std::vector<GVariant*> items;
    for (std::size_t i = 0; i < types.size(); ++i) {
      GVariant* v = hostile(types[i], rowOf(i));
      if (!v) {
        for (GVariant* made : items) g_variant_unref(g_variant_ref_sink(made));
        return;
      }
      items.push_back(v);
    }
    rows.push_back(g_variant_ref_sink(g_variant_new_tuple(items.data(), items.size())));
  };
  if (types.empty()) {
    make([](std::size_t) { return std::size_t{0}; });
    return rows;
  }
  for (std::size_t k = 0; k < kRows; ++k) make([k](std::size_t) { return k; });
  if (types.size() > 1)
    for (std::size_t arg = 0; arg < types.size(); ++arg)
      for (std::size_t k = 1; k < kRows; ++k) make([arg, k](std::size_t i) { return i == arg ? k : 0; });
  return rows;
}

bool isUnanswered(const GError* e) {
  return g_error_matches(e, G_DBUS_ERROR, G_DBUS_ERROR_NO_REPLY) ||
         g_error_matches(e, G_DBUS_ERROR, G_DBUS_ERROR_TIMEOUT) ||
         g_error_matches(e, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
         g_error_matches(e, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER) ||
         g_error_matches(e, G_IO_ERROR, G_IO_ERROR_CLOSED) || g_error_matches(e, G_IO_ERROR, G_IO_ERROR_TIMED_OUT);
}

std::string printed(GVariant* v) {
  gchar* s = g_variant_print(v, FALSE);
  std::string out = s;
  g_free(s);
  if (out.size() > 120) out = out.substr(0, 117) + "...";
  return out;
}

struct VariantUnref {
  void operator()(GVariant* v) const { g_variant_unref(v); }
};
using Variant = std::unique_ptr<GVariant, VariantUnref>;

}  // namespace

BusClient::BusClient(const std::string& sessionAddress) {
  GError* e = nullptr;
  auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
  GDBusConnection* session =
      g_dbus_connection_new_for_address_sync(sessionAddress.c_str(), flags, nullptr, nullptr, &e);
  if (!session) {
    error_ = e->message;
    g_error_free(e);
    return;
  }
  GVariant* reply =
      g_dbus_connection_call_sync(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", nullptr,
                                  G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NONE, kTimeoutMs, nullptr, &e);
  g_object_unref(session);
  if (!reply) {
    error_ = e->message;
    g_error_free(e);
    return;
  }
  const gchar* address = nullptr;
  g_variant_get(reply, "(&s)", &address);
  conn_ = g_dbus_connection_new_for_address_sync(address, flags, nullptr, nullptr, &e);
  g_variant_unref(reply);
  if (!conn_) {
    error_ = e->message;
    g_error_free(e);
  }
}

BusClient::~BusClient() {
  if (conn_) {
    g_dbus_connection_close_sync(conn_, nullptr, nullptr);
    g_object_unref(conn_);
  }
}

GVariant* BusClient::call(const BusObject& object, const char* iface, const char* method, GVariant* args,
                          GError** error) {
  return g_dbus_connection_call_sync(conn_, object.bus.c_str(), object.path.c_str(), iface, method, args, nullptr,
                                     G_DBUS_CALL_FLAGS_NO_AUTO_START, kTimeoutMs, nullptr, error);
}

std::vector<BusObject> BusClient::walk() {
  std::vector<BusObject> out;
  std::set<BusObject> seen;
  std::vector<BusObject> todo{{"org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"}};
  for (std::size_t i = 0; i < todo.size() && out.size() < 2000; ++i) {
    const BusObject at = todo[i];
    GVariant* reply = call(at, "org.a11y.atspi.Accessible", "GetChildren", nullptr, nullptr);
    if (!reply) continue;
    GVariantIter* children = nullptr;
    g_variant_get(reply, "(a(so))", &children);
    const gchar* bus = nullptr;
    const gchar* path = nullptr;
    while (g_variant_iter_next(children, "(&s&o)", &bus, &path)) {
      BusObject child{bus, path};
      if (child.path == "/org/a11y/atspi/null" || !seen.insert(child).second) continue;
      out.push_back(child);
      todo.push_back(child);
    }
    g_variant_iter_free(children);
    g_variant_unref(reply);
  }
  return out;
}

std::string BusClient::roleName(const BusObject& object) {
  Variant reply(call(object, "org.a11y.atspi.Accessible", "GetRoleName", nullptr, nullptr));
  if (!reply || !g_variant_is_of_type(reply.get(), G_VARIANT_TYPE("(s)"))) return {};
  const gchar* s = nullptr;
  g_variant_get(reply.get(), "(&s)", &s);
  return s;
}

std::string BusClient::kind(const BusObject& object) {
  const std::string role = roleName(object);
  Variant reply(call(object, "org.a11y.atspi.Accessible", "GetInterfaces", nullptr, nullptr));
  if (role.empty() || !reply) return {};
  gchar* printedInterfaces = g_variant_print(reply.get(), FALSE);
  std::string out = role + " " + printedInterfaces;
  g_free(printedInterfaces);
  return out;
}

std::string BusClient::name(const BusObject& object) {
  Variant reply(call(object, "org.freedesktop.DBus.Properties", "Get",
                     g_variant_new("(ss)", "org.a11y.atspi.Accessible", "Name"), nullptr));
  if (!reply || !g_variant_is_of_type(reply.get(), G_VARIANT_TYPE("(v)"))) return {};
  GVariant* inner = nullptr;
  g_variant_get(reply.get(), "(v)", &inner);
  std::string out = g_variant_is_of_type(inner, G_VARIANT_TYPE_STRING) ? g_variant_get_string(inner, nullptr) : "";
  g_variant_unref(inner);
  return out;
}

BusClient::Probe BusClient::probe(const BusObject& object, const std::function<void(const std::string&)>& after) {
  Probe p;
  // Sends one call; false when it got no reply.
  const auto send = [&](const char* iface, const char* method, GVariant* args) {
    const std::string what =
        std::string(iface + (std::strncmp(iface, kAtspi, std::strlen(kAtspi)) == 0 ? std::strlen(kAtspi) : 0)) + "." +
        method + (args ? printed(args) : "()") + " on " + object.path;
    GError* e = nullptr;
    GVariant* reply = call(object, iface, method, args, &e);
    ++p.calls;
    if (reply) g_variant_unref(reply);
    if (e) {
      const bool lost = isUnanswered(e);
      if (lost) p.unanswered.push_back(what + ": " + e->message);
      g_error_free(e);
      if (lost) return false;
    }
    after(what);
    return true;
  };

  // What the object offers, as it says, and the signatures from its
  // introspection. An object that went is told so, which is its answer.
  GError* e = nullptr;
  Variant offered(call(object, "org.a11y.atspi.Accessible", "GetInterfaces", nullptr, &e));
  ++p.calls;
  if (!offered) {
    if (isUnanswered(e)) p.unanswered.push_back("GetInterfaces on " + object.path + ": " + e->message);
    g_error_free(e);
    return p;
  }
  p.exists = true;
  Variant xml(call(object, "org.freedesktop.DBus.Introspectable", "Introspect", nullptr, &e));
  ++p.calls;
  if (!xml) {
    if (isUnanswered(e)) p.unanswered.push_back("Introspect on " + object.path + ": " + e->message);
    g_error_free(e);
    return p;
  }
  std::set<std::string> interfaces;
  {
    GVariantIter* it = nullptr;
    g_variant_get(offered.get(), "(as)", &it);
    const gchar* name = nullptr;
    while (g_variant_iter_next(it, "&s", &name)) interfaces.insert(name);
    g_variant_iter_free(it);
  }
  const gchar* xmlText = nullptr;
  g_variant_get(xml.get(), "(&s)", &xmlText);
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(xmlText, nullptr);
  if (!node) {
    p.unanswered.push_back("unreadable introspection of " + object.path);
    return p;
  }

  int actions = 0;
  if (interfaces.contains("org.a11y.atspi.Action")) {
    Variant n(call(object, "org.freedesktop.DBus.Properties", "Get",
                   g_variant_new("(ss)", "org.a11y.atspi.Action", "NActions"), nullptr));
    GVariant* inner = nullptr;
    if (n && g_variant_is_of_type(n.get(), G_VARIANT_TYPE("(v)"))) g_variant_get(n.get(), "(v)", &inner);
    if (inner && g_variant_is_of_type(inner, G_VARIANT_TYPE_INT32)) actions = g_variant_get_int32(inner);
    if (inner) g_variant_unref(inner);
    // Unknown, all of them: no number is sent that may be an action's.
    if (!inner) actions = INT32_MAX;
  }

  bool alive = true;
  for (GDBusInterfaceInfo** i = node->interfaces; alive && i && *i; ++i) {
    const GDBusInterfaceInfo* iface = *i;
    if (!interfaces.contains(iface->name)) continue;
    for (GDBusMethodInfo** m = iface->methods; alive && m && *m; ++m) {
      std::vector<GVariantType*> owned;
      std::vector<const GVariantType*> types;
      for (GDBusArgInfo** a = (*m)->in_args; a && *a; ++a) {
        owned.push_back(g_variant_type_new((*a)->signature));
        types.push_back(owned.back());
      }
      const bool doAction =
          std::strcmp(iface->name, "org.a11y.atspi.Action") == 0 && std::strcmp((*m)->name, "DoAction") == 0;
      for (GVariant* args : argumentRows(types)) {
        if (alive && doAction) {
          const gint32 index = g_variant_get_int32(Variant(g_variant_get_child_value(args, 0)).get());
          if (index >= 0 && index < actions) {
            g_variant_unref(args);
            continue;
          }
        }
        if (alive) alive = send(iface->name, (*m)->name, args);
        g_variant_unref(args);
      }
      for (GVariantType* t : owned) g_variant_type_free(t);
    }
    for (GDBusPropertyInfo** prop = iface->properties; alive && prop && *prop; ++prop)
      alive = send("org.freedesktop.DBus.Properties", "Get", g_variant_new("(ss)", iface->name, (*prop)->name));
    if (alive) alive = send("org.freedesktop.DBus.Properties", "GetAll", g_variant_new("(s)", iface->name));
  }
  if (alive) send("org.freedesktop.DBus.Properties", "Get", g_variant_new("(ss)", "org.a11y.atspi.None", "None"));
  g_dbus_node_info_unref(node);
  return p;
}

}  // namespace e2e
