#pragma once

#include <gio/gio.h>

#include "frontends/core/EngineBus.h"

namespace dotaru {

class InputMethodCore;

// The engine's side of the session bus, over GDBus: owns org.dotaru.InputMethod for the process's
// lifetime and serves it as dbus/org.dotaru.InputMethod.xml states, follows the owner of the tray's
// name and its CorrectingChanged, and answers the core's questions. Nothing waits on the bus.
class GDBusEngineBus : public EngineBus {
 public:
  GDBusEngineBus();
  ~GDBusEngineBus() override;
  GDBusEngineBus(const GDBusEngineBus&) = delete;
  GDBusEngineBus& operator=(const GDBusEngineBus&) = delete;

  // Starts serving and following; the core must outlive the bus.
  void start(InputMethodCore& core);

  void focusChanged(bool hasFocus) override;
  void correctionUndone(const std::string& tray, const std::string& word) override;
  void shortcutPressed(const std::string& tray, const std::string& name) override;
  void askProcess(const std::string& owner) override;
  void askCorrecting(const std::string& owner) override;

 private:
  static void acquiredBus(GDBusConnection* connection, const gchar* name, gpointer self);
  static void lostName(GDBusConnection* connection, const gchar* name, gpointer self);
  static void called(GDBusConnection* connection, const gchar* sender, const gchar* path, const gchar* interface,
                     const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self);
  static void trayAppeared(GDBusConnection* connection, const gchar* name, const gchar* owner, gpointer self);
  static void trayVanished(GDBusConnection* connection, const gchar* name, gpointer self);
  static void correctingChanged(GDBusConnection* connection, const gchar* sender, const gchar* path,
                                const gchar* interface, const gchar* signal, GVariant* parameters, gpointer self);
  void commit(const gchar* sender, GVariant* parameters, GDBusMethodInvocation* invocation);
  void send(const char* destination, const char* signal, GVariant* parameters);
  // A call whose answer comes back to the core while the bus lives.
  void ask(const std::string& owner, const char* service, const char* path, const char* interface,
           const char* method, GVariant* parameters, const GVariantType* replyType, GAsyncReadyCallback done);

  InputMethodCore* core_ = nullptr;
  GDBusConnection* connection_ = nullptr;
  GCancellable* cancellable_ = nullptr;  // every question in flight, dropped with the bus
  guint owner_ = 0;
  guint registration_ = 0;
  guint trayWatch_ = 0;
  guint subscription_ = 0;
};

}  // namespace dotaru
