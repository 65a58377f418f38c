#pragma once

#include <functional>
#include <string>

#include <gio/gio.h>

namespace dotaru {

class TrayLink;

// org.dotaru.InputMethod on the session bus, owned for the process's lifetime: whether a text
// field the engine serves has the focus, and the corrections Backspace undid (the tray lists
// them as recently undone), the user's shortcuts pressed in such a field; and it commits text the
// tray sends into that field (the tray alone may). Signals are queued, never waited on.
class InputMethodService {
 public:
  // Puts text into the focused field; false when no field the engine serves has the focus.
  using Commit = std::function<bool(const std::string& text)>;

  // Only the process that owns the tray's name, as the link follows it, may commit.
  explicit InputMethodService(const TrayLink& tray);
  ~InputMethodService();
  InputMethodService(const InputMethodService&) = delete;
  InputMethodService& operator=(const InputMethodService&) = delete;

  // Each input context tells when it gains and loses the focus.
  void focusIn();
  void focusOut();
  void correctionUndone(const std::string& word);
  void shortcutPressed(const std::string& name);
  void onCommit(Commit commit) { commit_ = std::move(commit); }

 private:
  static void acquiredBus(GDBusConnection* connection, const gchar* name, gpointer self);
  static void lostName(GDBusConnection* connection, const gchar* name, gpointer self);
  static void called(GDBusConnection* connection, const gchar* sender, const gchar* path, const gchar* interface,
                     const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self);
  void send(const char* signal, GVariant* parameters);
  void commit(const gchar* sender, GVariant* parameters, GDBusMethodInvocation* invocation);
  bool hasFocus() const { return focused_ > 0; }

  const TrayLink& tray_;
  Commit commit_;
  int focused_ = 0;
  guint owner_ = 0;
  guint registration_ = 0;
  GDBusConnection* connection_ = nullptr;
};

}  // namespace dotaru
