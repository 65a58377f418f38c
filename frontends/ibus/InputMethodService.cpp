#include "frontends/ibus/InputMethodService.h"

#include "frontends/ibus/TrayLink.h"

namespace dotaru {
namespace {

constexpr char service[] = "org.dotaru.InputMethod";
constexpr char path[] = "/org/dotaru/InputMethod";
constexpr char interface[] = "org.dotaru.InputMethod";

constexpr char introspection[] = R"(<node>
  <interface name="org.dotaru.InputMethod">
    <method name="HasFocus"><arg name="hasFocus" type="b" direction="out"/></method>
    <signal name="FocusChanged"><arg name="hasFocus" type="b"/></signal>
    <signal name="CorrectionUndone"><arg name="word" type="s"/></signal>
    <signal name="ShortcutPressed"><arg name="name" type="s"/></signal>
    <method name="Commit"><arg name="text" type="s" direction="in"/></method>
  </interface>
</node>)";

GDBusInterfaceInfo* interfaceInfo() {
  static GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, nullptr);
  return node->interfaces[0];
}

}  // namespace

InputMethodService::InputMethodService(const TrayLink& tray) : tray_(tray) {
  owner_ = g_bus_own_name(G_BUS_TYPE_SESSION, service, G_BUS_NAME_OWNER_FLAGS_NONE, acquiredBus, nullptr, lostName,
                          this, nullptr);
}

InputMethodService::~InputMethodService() {
  if (registration_) g_dbus_connection_unregister_object(connection_, registration_);
  g_bus_unown_name(owner_);
  g_clear_object(&connection_);
}

void InputMethodService::acquiredBus(GDBusConnection* connection, const gchar*, gpointer self) {
  auto* it = static_cast<InputMethodService*>(self);
  static const GDBusInterfaceVTable vtable = {called, nullptr, nullptr, {}};
  GError* error = nullptr;
  it->connection_ = G_DBUS_CONNECTION(g_object_ref(connection));
  it->registration_ = g_dbus_connection_register_object(connection, path, interfaceInfo(), &vtable, self, nullptr, &error);
  if (!it->registration_) {
    g_warning("cannot serve %s: %s", path, error->message);
    g_error_free(error);
  }
}

void InputMethodService::lostName(GDBusConnection* connection, const gchar* name, gpointer) {
  if (connection) g_warning("another process owns %s: the tray will not hear this engine", name);
}

void InputMethodService::called(GDBusConnection*, const gchar* sender, const gchar*, const gchar*,
                                const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                                gpointer self) {
  auto* it = static_cast<InputMethodService*>(self);
  if (g_strcmp0(method, "HasFocus") == 0)
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", it->hasFocus()));
  else if (g_strcmp0(method, "Commit") == 0)
    it->commit(sender, parameters, invocation);
  else
    g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD, "no method %s",
                                          method);
}

void InputMethodService::focusIn() {
  if (++focused_ == 1) send("FocusChanged", g_variant_new("(b)", TRUE));
}

void InputMethodService::focusOut() {
  if (focused_ > 0 && --focused_ == 0) send("FocusChanged", g_variant_new("(b)", FALSE));
}

void InputMethodService::correctionUndone(const std::string& word) {
  send("CorrectionUndone", g_variant_new("(s)", word.c_str()));
}

void InputMethodService::shortcutPressed(const std::string& name) {
  send("ShortcutPressed", g_variant_new("(s)", name.c_str()));
}

// Text committed lands in whatever field the user is in: no other process of the session may
// type there through this engine.
void InputMethodService::commit(const gchar* sender, GVariant* parameters, GDBusMethodInvocation* invocation) {
  if (tray_.owner().empty() || g_strcmp0(sender, tray_.owner().c_str()) != 0) {
    g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_ACCESS_DENIED,
                                          "only the owner of org.dotaru.Dotaru may commit text");
    return;
  }
  const gchar* text = nullptr;
  g_variant_get(parameters, "(&s)", &text);
  if (!commit_ || !commit_(text)) {
    g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_FAILED,
                                          "no text field served by the engine has the focus");
    return;
  }
  g_dbus_method_invocation_return_value(invocation, nullptr);
}

void InputMethodService::send(const char* signal, GVariant* parameters) {
  g_variant_ref_sink(parameters);
  if (connection_) g_dbus_connection_emit_signal(connection_, nullptr, path, interface, signal, parameters, nullptr);
  g_variant_unref(parameters);
}

}  // namespace dotaru
