#include "frontends/ibus/GDBusEngineBus.h"

#include <memory>
#include <string>

#include "dbus/BusNames.h"
#include "dbus/BusInterfaces.h"
#include "frontends/core/InputMethodCore.h"

namespace dotaru {
namespace {

GDBusInterfaceInfo* interfaceInfo() {
  static GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(bus::inputMethodXml, nullptr);
  return g_dbus_node_info_lookup_interface(node, bus::inputMethodInterface);
}

// What a question was about, for its answer: the bus may be gone by then (cancelled).
struct Question {
  GDBusEngineBus* bus;
  InputMethodCore* core;
  std::string owner;
};

// The reply, or null: cancelled (the bus is gone: touch nothing) or failed (nothing learnt).
GVariant* finish(GObject* source, GAsyncResult* result, const char* what) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
  if (reply) return reply;
  if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) g_warning("cannot ask %s: %s", what, error->message);
  g_error_free(error);
  return nullptr;
}

}  // namespace

GDBusEngineBus::GDBusEngineBus() : cancellable_(g_cancellable_new()) {}

GDBusEngineBus::~GDBusEngineBus() {
  g_cancellable_cancel(cancellable_);
  g_object_unref(cancellable_);
  if (subscription_) g_dbus_connection_signal_unsubscribe(connection_, subscription_);
  if (trayWatch_) g_bus_unwatch_name(trayWatch_);
  if (registration_) g_dbus_connection_unregister_object(connection_, registration_);
  if (owner_) g_bus_unown_name(owner_);
  g_clear_object(&connection_);
}

void GDBusEngineBus::start(InputMethodCore& core) {
  core_ = &core;
  owner_ = g_bus_own_name(G_BUS_TYPE_SESSION, bus::inputMethodService, G_BUS_NAME_OWNER_FLAGS_NONE, acquiredBus,
                          nullptr, lostName, this, nullptr);
  trayWatch_ = g_bus_watch_name(G_BUS_TYPE_SESSION, bus::trayService, G_BUS_NAME_WATCHER_FLAGS_NONE, trayAppeared,
                                trayVanished, this, nullptr);
}

void GDBusEngineBus::acquiredBus(GDBusConnection* connection, const gchar*, gpointer self) {
  auto* it = static_cast<GDBusEngineBus*>(self);
  static const GDBusInterfaceVTable vtable = {called, nullptr, nullptr, {}};
  GError* error = nullptr;
  if (!it->connection_) it->connection_ = G_DBUS_CONNECTION(g_object_ref(connection));
  it->registration_ = g_dbus_connection_register_object(connection, bus::inputMethodPath, interfaceInfo(), &vtable,
                                                        self, nullptr, &error);
  if (!it->registration_) {
    g_warning("cannot serve %s: %s", bus::inputMethodPath, error->message);
    g_error_free(error);
  }
}

void GDBusEngineBus::lostName(GDBusConnection* connection, const gchar* name, gpointer) {
  if (connection) g_warning("another process owns %s: the tray will not hear this engine", name);
}

void GDBusEngineBus::called(GDBusConnection*, const gchar* sender, const gchar*, const gchar*, const gchar* method,
                            GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
  auto* it = static_cast<GDBusEngineBus*>(self);
  if (g_strcmp0(method, "HasFocus") == 0)
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", it->core_->hasFocus()));
  else if (g_strcmp0(method, "Commit") == 0)
    it->commit(sender, parameters, invocation);
  else
    g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD, "no method %s",
                                          method);
}

// Text committed lands in whatever field the user is in: no other process of the session may
// type there through this engine.
void GDBusEngineBus::commit(const gchar* sender, GVariant* parameters, GDBusMethodInvocation* invocation) {
  const gchar* text = nullptr;
  g_variant_get(parameters, "(&s)", &text);
  switch (core_->commit(sender ? sender : "", text)) {
    case InputMethodCore::CommitResult::committed:
      g_dbus_method_invocation_return_value(invocation, nullptr);
      return;
    case InputMethodCore::CommitResult::refused:
      g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_ACCESS_DENIED,
                                            "only Dotaru's tray may commit text");
      return;
    case InputMethodCore::CommitResult::noField:
      g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_FAILED,
                                            "no text field served by the engine has the focus");
      return;
  }
}

void GDBusEngineBus::trayAppeared(GDBusConnection* connection, const gchar*, const gchar* owner, gpointer self) {
  auto* it = static_cast<GDBusEngineBus*>(self);
  if (!it->connection_) it->connection_ = G_DBUS_CONNECTION(g_object_ref(connection));
  if (!it->subscription_)
    it->subscription_ = g_dbus_connection_signal_subscribe(connection, nullptr, bus::correctionInterface,
                                                           "CorrectingChanged", bus::trayPath, nullptr,
                                                           G_DBUS_SIGNAL_FLAGS_NONE, correctingChanged, self, nullptr);
  it->core_->tray().ownerChanged(owner);
}

void GDBusEngineBus::trayVanished(GDBusConnection*, const gchar*, gpointer self) {
  static_cast<GDBusEngineBus*>(self)->core_->tray().ownerChanged({});
}

void GDBusEngineBus::correctingChanged(GDBusConnection*, const gchar* sender, const gchar*, const gchar*,
                                       const gchar*, GVariant* parameters, gpointer self) {
  if (!sender || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(b)"))) return;
  gboolean correcting = FALSE;
  g_variant_get(parameters, "(b)", &correcting);
  static_cast<GDBusEngineBus*>(self)->core_->tray().correctingChanged(sender, correcting);
}

void GDBusEngineBus::focusChanged(bool hasFocus) {
  send(nullptr, "FocusChanged", g_variant_new("(b)", hasFocus));
}

void GDBusEngineBus::correctionUndone(const std::string& tray, const std::string& word) {
  send(tray.c_str(), "CorrectionUndone", g_variant_new("(s)", word.c_str()));
}

void GDBusEngineBus::shortcutPressed(const std::string& tray, const std::string& name) {
  send(tray.c_str(), "ShortcutPressed", g_variant_new("(s)", name.c_str()));
}

void GDBusEngineBus::send(const char* destination, const char* signal, GVariant* parameters) {
  g_variant_ref_sink(parameters);
  if (connection_)
    g_dbus_connection_emit_signal(connection_, destination, bus::inputMethodPath, bus::inputMethodInterface, signal,
                                  parameters, nullptr);
  g_variant_unref(parameters);
}

void GDBusEngineBus::ask(const std::string& owner, const char* service, const char* path, const char* interface,
                         const char* method, GVariant* parameters, const GVariantType* replyType,
                         GAsyncReadyCallback done) {
  if (!connection_) return;
  g_dbus_connection_call(connection_, service, path, interface, method, parameters, replyType,
                         G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, cancellable_, done, new Question{this, core_, owner});
}

void GDBusEngineBus::askProcess(const std::string& owner) {
  ask(owner, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetConnectionUnixProcessID",
      g_variant_new("(s)", owner.c_str()), G_VARIANT_TYPE("(u)"), [](GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Question> question(static_cast<Question*>(data));
        GVariant* reply = finish(source, result, "the tray's process");
        if (!reply) return;  // unknown: not trusted
        guint32 pid = 0;
        g_variant_get(reply, "(u)", &pid);
        g_variant_unref(reply);
        question->core->tray().processAnswered(question->owner, pid);
      });
}

void GDBusEngineBus::askCorrecting(const std::string& owner) {
  ask(owner, owner.c_str(), bus::trayPath, bus::correctionInterface, "IsCorrecting", nullptr, G_VARIANT_TYPE("(b)"),
      [](GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Question> question(static_cast<Question*>(data));
        GVariant* reply = finish(source, result, "the tray whether it corrects");
        if (!reply) return;
        gboolean correcting = FALSE;
        g_variant_get(reply, "(b)", &correcting);
        g_variant_unref(reply);
        question->core->tray().correctingAnswered(question->owner, correcting);
      });
}

}  // namespace dotaru
