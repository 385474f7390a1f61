// The gate in front of the toolkit's AT-SPI bridge. A client of the
// accessibility bus may send any number where a method takes one, and the
// bridge passes some of them on unchecked: to ATK, which complains on
// stderr or returns what the bridge then asserts on (the program aborts),
// or to its own code, which gives no reply at all for an enumeration value
// it does not know. Every method call to an accessible object comes here
// first: one whose values are outside what the method takes is answered
// here, as for a value out of range (an empty text and offsets of -1, an
// empty rectangle or list, false for a change), and every other call goes
// on to the bridge unchanged.
//
// The bridge hands its objects' handler to libdbus for each connection it
// serves (the accessibility bus, and every client that connects to the
// program directly). This file defines that libdbus call, which the
// dynamic linker binds the bridge to ahead of libdbus's own (the module
// comes first among the libraries it loads), wraps the handler, and passes
// the call on to libdbus.
#include <atk/atk.h>
#include <dbus/dbus.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>

namespace {

// AT-SPI's enumerations, as far as the bridge takes them.
constexpr std::uint32_t kLastGranularity = ATK_TEXT_GRANULARITY_PARAGRAPH;
constexpr std::uint32_t kSortCanonical = 1, kSortReverseCanonical = 4;  // the sort orders it implements
constexpr std::uint32_t kLastTree = 2;                                  // restrict children, siblings, in order
constexpr std::uint32_t kLastCoordType = ATK_XY_PARENT;

bool isCoordinate(dbus_int32_t v) { return v >= INT16_MIN && v <= INT16_MAX; }
bool isSize(dbus_int32_t v) { return v >= 0 && v <= INT16_MAX; }

DBusMessage* replyWith(DBusMessage* call, int firstType, ...) {
  DBusMessage* reply = dbus_message_new_method_return(call);
  if (!reply) return nullptr;
  va_list args;
  va_start(args, firstType);
  dbus_message_append_args_valist(reply, firstType, args);
  va_end(args);
  return reply;
}

DBusMessage* noText(DBusMessage* call) {
  const char* empty = "";
  const dbus_int32_t none = -1;
  return replyWith(call, DBUS_TYPE_STRING, &empty, DBUS_TYPE_INT32, &none, DBUS_TYPE_INT32, &none, DBUS_TYPE_INVALID);
}

DBusMessage* noRectangle(DBusMessage* call) {
  const dbus_int32_t zero = 0;
  return replyWith(call, DBUS_TYPE_INT32, &zero, DBUS_TYPE_INT32, &zero, DBUS_TYPE_INT32, &zero, DBUS_TYPE_INT32, &zero,
                   DBUS_TYPE_INVALID);
}

DBusMessage* refused(DBusMessage* call) {
  const dbus_bool_t no = FALSE;
  return replyWith(call, DBUS_TYPE_BOOLEAN, &no, DBUS_TYPE_INVALID);
}

DBusMessage* noObjects(DBusMessage* call) {
  DBusMessage* reply = dbus_message_new_method_return(call);
  if (!reply) return nullptr;
  DBusMessageIter iter, array;
  dbus_message_iter_init_append(reply, &iter);
  if (dbus_message_iter_open_container(&iter, DBUS_TYPE_ARRAY, "(so)", &array))
    dbus_message_iter_close_container(&iter, &array);
  return reply;
}

// The unsigned numbers of a call at the given places among its arguments.
bool readUints(DBusMessage* call, std::initializer_list<int> at, std::uint32_t* out) {
  DBusMessageIter iter;
  if (!dbus_message_iter_init(call, &iter)) return false;
  int place = 0;
  for (int want : at) {
    while (place < want && dbus_message_iter_next(&iter)) ++place;
    if (place != want || dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_UINT32) return false;
    dbus_message_iter_get_basic(&iter, out++);
  }
  return true;
}

bool isSortOrder(std::uint32_t v) { return v == kSortCanonical || v == kSortReverseCanonical; }

DBusMessage* checkText(DBusMessage* call, const char* member) {
  dbus_int32_t a = 0, b = 0;
  dbus_uint32_t u = 0;
  if (std::strcmp(member, "GetStringAtOffset") == 0 && dbus_message_has_signature(call, "iu") &&
      dbus_message_get_args(call, nullptr, DBUS_TYPE_INT32, &a, DBUS_TYPE_UINT32, &u, DBUS_TYPE_INVALID))
    // ATK gives nothing for a negative offset, and the bridge then knows
    // no way to ask for a granularity past the paragraph.
    return a < 0 || u > kLastGranularity ? noText(call) : nullptr;
  if (std::strcmp(member, "GetRangeExtents") == 0 && dbus_message_has_signature(call, "iiu") &&
      dbus_message_get_args(call, nullptr, DBUS_TYPE_INT32, &a, DBUS_TYPE_INT32, &b, DBUS_TYPE_UINT32, &u,
                            DBUS_TYPE_INVALID))
    return a < 0 || a >= b || u > kLastCoordType ? noRectangle(call) : nullptr;
  return nullptr;
}

DBusMessage* checkComponent(DBusMessage* call, const char* member) {
  dbus_int32_t x = 0, y = 0, w = 0, h = 0;
  dbus_uint32_t type = 0;
  if (std::strcmp(member, "SetExtents") == 0 && dbus_message_has_signature(call, "iiiiu") &&
      dbus_message_get_args(call, nullptr, DBUS_TYPE_INT32, &x, DBUS_TYPE_INT32, &y, DBUS_TYPE_INT32, &w,
                            DBUS_TYPE_INT32, &h, DBUS_TYPE_UINT32, &type, DBUS_TYPE_INVALID))
    return isCoordinate(x) && isCoordinate(y) && isSize(w) && isSize(h) && type <= kLastCoordType ? nullptr
                                                                                                  : refused(call);
  if (std::strcmp(member, "SetPosition") == 0 && dbus_message_has_signature(call, "iiu") &&
      dbus_message_get_args(call, nullptr, DBUS_TYPE_INT32, &x, DBUS_TYPE_INT32, &y, DBUS_TYPE_UINT32, &type,
                            DBUS_TYPE_INVALID))
    return isCoordinate(x) && isCoordinate(y) && type <= kLastCoordType ? nullptr : refused(call);
  if (std::strcmp(member, "SetSize") == 0 && dbus_message_has_signature(call, "ii") &&
      dbus_message_get_args(call, nullptr, DBUS_TYPE_INT32, &w, DBUS_TYPE_INT32, &h, DBUS_TYPE_INVALID))
    return isSize(w) && isSize(h) ? nullptr : refused(call);
  return nullptr;
}

// The bridge matches in two sort orders of the six AT-SPI names (it warns
// of the others) and along three trees (for any other it never replies).
DBusMessage* checkCollection(DBusMessage* call, const char* member) {
  std::uint32_t v[2] = {0, 0};
  if (std::strcmp(member, "GetMatches") == 0 && dbus_message_has_signature(call, "(aiia{ss}iaiiasib)uib") &&
      readUints(call, {1}, v))
    return isSortOrder(v[0]) ? nullptr : noObjects(call);
  if (std::strcmp(member, "GetMatchesTo") == 0 && dbus_message_has_signature(call, "o(aiia{ss}iaiiasib)uubib") &&
      readUints(call, {2, 3}, v))
    return isSortOrder(v[0]) && v[1] <= kLastTree ? nullptr : noObjects(call);
  if (std::strcmp(member, "GetMatchesFrom") == 0 && dbus_message_has_signature(call, "o(aiia{ss}iaiiasib)uuib") &&
      readUints(call, {2, 3}, v))
    return isSortOrder(v[0]) && v[1] <= kLastTree ? nullptr : noObjects(call);
  return nullptr;
}

// The answer to a call that does not go on to the bridge; null for one that does.
DBusMessage* answerHere(DBusMessage* call) {
  if (dbus_message_get_type(call) != DBUS_MESSAGE_TYPE_METHOD_CALL) return nullptr;
  const char* iface = dbus_message_get_interface(call);
  const char* member = dbus_message_get_member(call);
  if (!iface || !member) return nullptr;
  if (std::strcmp(iface, "org.a11y.atspi.Text") == 0) return checkText(call, member);
  if (std::strcmp(iface, "org.a11y.atspi.Component") == 0) return checkComponent(call, member);
  if (std::strcmp(iface, "org.a11y.atspi.Collection") == 0) return checkCollection(call, member);
  return nullptr;
}

// The bridge's handler of a tree of objects, behind the gate.
struct Gated {
  DBusObjectPathVTable inner;
  void* data;
};

DBusHandlerResult gatedMessage(DBusConnection* connection, DBusMessage* message, void* data) {
  const auto* gated = static_cast<const Gated*>(data);
  if (DBusMessage* reply = answerHere(message)) {
    dbus_connection_send(connection, reply, nullptr);
    dbus_message_unref(reply);
    return DBUS_HANDLER_RESULT_HANDLED;
  }
  return gated->inner.message_function ? gated->inner.message_function(connection, message, gated->data)
                                       : DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
}

void gatedUnregister(DBusConnection* connection, void* data) {
  const std::unique_ptr<Gated> gated(static_cast<Gated*>(data));
  if (gated->inner.unregister_function) gated->inner.unregister_function(connection, gated->data);
}

constexpr DBusObjectPathVTable kGate = {gatedUnregister, gatedMessage, nullptr, nullptr, nullptr, nullptr};

using RegisterFallback = dbus_bool_t (*)(DBusConnection*, const char*, const DBusObjectPathVTable*, void*);

}  // namespace

extern "C" __attribute__((visibility("default"))) dbus_bool_t dbus_connection_register_fallback(
    DBusConnection* connection, const char* path, const DBusObjectPathVTable* vtable, void* data) {
  // libdbus's own, the next definition after this module's.
  static const auto libdbus =
      reinterpret_cast<RegisterFallback>(dlsym(RTLD_NEXT, "dbus_connection_register_fallback"));  // NOLINT
  if (!libdbus) return FALSE;
  if (!vtable || !path || std::strncmp(path, "/org/a11y/atspi/", std::strlen("/org/a11y/atspi/")) != 0)
    return libdbus(connection, path, vtable, data);
  auto gated = std::make_unique<Gated>(Gated{*vtable, data});
  if (!libdbus(connection, path, &kGate, gated.get())) return FALSE;
  static_cast<void>(gated.release());  // gatedUnregister frees it when the path goes
  return TRUE;
}
