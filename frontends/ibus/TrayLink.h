#pragma once

#include <string>

#include <gio/gio.h>

namespace dotaru {

// Follows the tray's org.dotaru.Dotaru.Correction on the session bus: whether correction acts
// on the application in front. No tray, no correction. All calls asynchronous: the key path
// only reads the last answer.
class TrayLink {
 public:
  TrayLink();
  ~TrayLink();
  TrayLink(const TrayLink&) = delete;
  TrayLink& operator=(const TrayLink&) = delete;

  bool correcting() const { return correcting_; }
  // The unique bus name of the tray's process, or empty while none owns org.dotaru.Dotaru.
  const std::string& owner() const { return owner_; }

 private:
  static void appeared(GDBusConnection* connection, const gchar* name, const gchar* owner, gpointer self);
  static void vanished(GDBusConnection* connection, const gchar* name, gpointer self);
  static void changed(GDBusConnection* connection, const gchar* sender, const gchar* path, const gchar* interface,
                      const gchar* signal, GVariant* parameters, gpointer self);
  static void answered(GObject* source, GAsyncResult* result, gpointer self);
  void unsubscribe();

  bool correcting_ = false;
  std::string owner_;
  bool heardChange_ = false;  // CorrectingChanged came before the answer to IsCorrecting
  guint watch_ = 0;
  guint subscription_ = 0;
  GDBusConnection* connection_ = nullptr;
  GCancellable* cancellable_ = nullptr;  // the question in flight, dropped when the tray goes
};

}  // namespace dotaru
