#include "e2e/x11/discovery_stand_in.h"

#include <gio/gio.h>

#include <cstring>

namespace e2e {
namespace {

constexpr const char* kName = "org.freedesktop.Avahi";

// Every call to the daemon gets its answer on GDBus's own thread: a new
// browser for a kind of service (which then finds none), and an empty reply
// to starting or freeing it.
GDBusMessage* answer(GDBusConnection* connection, GDBusMessage* message, gboolean incoming, gpointer) {
  if (!incoming || g_dbus_message_get_message_type(message) != G_DBUS_MESSAGE_TYPE_METHOD_CALL) return message;
  const char* member = g_dbus_message_get_member(message);
  GDBusMessage* reply = g_dbus_message_new_method_reply(message);
  if (member && (std::strcmp(member, "ServiceBrowserNew") == 0 || std::strcmp(member, "ServiceBrowserPrepare") == 0))
    g_dbus_message_set_body(reply, g_variant_new("(o)", "/Client1/ServiceBrowser1"));
  g_dbus_connection_send_message(connection, reply, G_DBUS_SEND_MESSAGE_FLAGS_NONE, nullptr, nullptr);
  g_object_unref(reply);
  g_object_unref(message);
  return nullptr;
}

}  // namespace

DiscoveryStandIn::DiscoveryStandIn(const std::string& busAddress) {
  if (busAddress.empty()) return;
  GDBusConnection* c = g_dbus_connection_new_for_address_sync(
      busAddress.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, nullptr);
  if (!c) return;
  connection_ = c;
  filter_ = g_dbus_connection_add_filter(c, answer, nullptr, nullptr);
  // The name is asked for after the filter is in place: no call to it can come before.
  GVariant* reply = g_dbus_connection_call_sync(c, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                "org.freedesktop.DBus", "RequestName", g_variant_new("(su)", kName, 4u),
                                                G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, nullptr);
  if (!reply) return;
  guint32 result = 0;
  g_variant_get(reply, "(u)", &result);
  g_variant_unref(reply);
  ok_ = result == 1;  // the primary owner
}

DiscoveryStandIn::~DiscoveryStandIn() {
  auto* c = static_cast<GDBusConnection*>(connection_);
  if (!c) return;
  g_dbus_connection_remove_filter(c, filter_);
  g_dbus_connection_close_sync(c, nullptr, nullptr);
  g_object_unref(c);
}

}  // namespace e2e
