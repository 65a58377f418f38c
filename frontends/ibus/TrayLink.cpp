#include "frontends/ibus/TrayLink.h"

namespace dotaru {
namespace {

constexpr char service[] = "org.dotaru.Dotaru";
constexpr char path[] = "/org/dotaru/Dotaru";
constexpr char interface[] = "org.dotaru.Dotaru.Correction";

}  // namespace

TrayLink::TrayLink() {
  watch_ = g_bus_watch_name(G_BUS_TYPE_SESSION, service, G_BUS_NAME_WATCHER_FLAGS_NONE, appeared, vanished, this,
                            nullptr);
}

TrayLink::~TrayLink() {
  unsubscribe();
  g_bus_unwatch_name(watch_);
}

void TrayLink::appeared(GDBusConnection* connection, const gchar*, const gchar* owner, gpointer self) {
  auto* link = static_cast<TrayLink*>(self);
  link->unsubscribe();
  link->owner_ = owner;
  link->connection_ = G_DBUS_CONNECTION(g_object_ref(connection));
  // Only the name's owner is heard.
  link->subscription_ = g_dbus_connection_signal_subscribe(connection, service, interface, "CorrectingChanged", path,
                                                           nullptr, G_DBUS_SIGNAL_FLAGS_NONE, changed, self, nullptr);
  link->heardChange_ = false;
  link->cancellable_ = g_cancellable_new();
  g_dbus_connection_call(connection, service, path, interface, "IsCorrecting", nullptr, G_VARIANT_TYPE("(b)"),
                         G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, link->cancellable_, answered, self);
}

void TrayLink::vanished(GDBusConnection*, const gchar*, gpointer self) {
  auto* link = static_cast<TrayLink*>(self);
  link->unsubscribe();
  link->owner_.clear();
  link->correcting_ = false;
}

void TrayLink::changed(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                       gpointer self) {
  if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(b)"))) return;
  gboolean correcting = FALSE;
  g_variant_get(parameters, "(b)", &correcting);
  auto* link = static_cast<TrayLink*>(self);
  link->correcting_ = correcting;
  link->heardChange_ = true;
}

void TrayLink::answered(GObject* source, GAsyncResult* result, gpointer self) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
  if (!reply) {
    // Cancelled: the link may be gone, so touch nothing.
    if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED))
      g_warning("cannot ask the tray whether it corrects: %s", error->message);
    g_error_free(error);
    return;
  }
  gboolean correcting = FALSE;
  g_variant_get(reply, "(b)", &correcting);
  g_variant_unref(reply);
  auto* link = static_cast<TrayLink*>(self);
  if (!link->heardChange_) link->correcting_ = correcting;  // a change signalled meanwhile is newer
}

void TrayLink::unsubscribe() {
  if (cancellable_) {
    g_cancellable_cancel(cancellable_);
    g_clear_object(&cancellable_);
  }
  if (subscription_) g_dbus_connection_signal_unsubscribe(connection_, subscription_);
  subscription_ = 0;
  g_clear_object(&connection_);
}

}  // namespace dotaru
