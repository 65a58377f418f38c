#pragma once

#include <string>

#include <gio/gio.h>

namespace dotaru {

// org.dotaru.InputMethod on the session bus, owned for the process's lifetime: whether a text
// field the engine serves has the focus, and the corrections Backspace undid (the tray lists
// them as recently undone). Signals are queued, never waited on.
class InputMethodService {
 public:
  InputMethodService();
  ~InputMethodService();
  InputMethodService(const InputMethodService&) = delete;
  InputMethodService& operator=(const InputMethodService&) = delete;

  // Each input context tells when it gains and loses the focus.
  void focusIn();
  void focusOut();
  void correctionUndone(const std::string& word);

 private:
  static void acquiredBus(GDBusConnection* connection, const gchar* name, gpointer self);
  static void lostName(GDBusConnection* connection, const gchar* name, gpointer self);
  static void called(GDBusConnection* connection, const gchar* sender, const gchar* path, const gchar* interface,
                     const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self);
  void emit(const char* signal, GVariant* parameters);
  bool hasFocus() const { return focused_ > 0; }

  int focused_ = 0;
  guint owner_ = 0;
  guint registration_ = 0;
  GDBusConnection* connection_ = nullptr;
};

}  // namespace dotaru
