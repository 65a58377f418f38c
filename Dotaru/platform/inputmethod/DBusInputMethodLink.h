#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QPointer>
#include <QString>

#include "Dotaru/platform/InputMethodLink.h"
#include "Dotaru/platform/inputmethod/CorrectionAdaptor.h"

namespace dotaru {

// The engine on the session bus: follows the owner of org.dotaru.InputMethod, hears its
// signals only from that owner and sends text to commit only to it, so no other process of the session can forge them; publishes
// org.dotaru.Dotaru.Correction on the object this process exports for the name org.dotaru.Dotaru.
// Every call is asynchronous: nothing here waits on the bus.
class DBusInputMethodLink : public QObject, public InputMethodLink {
  Q_OBJECT

 public:
  static constexpr const char* serviceName = "org.dotaru.InputMethod";
  static constexpr const char* path = "/org/dotaru/InputMethod";
  static constexpr const char* interfaceName = "org.dotaru.InputMethod";

  // Attaches the Correction interface to the exported object, which must be registered on the
  // bus with its adaptors and outlive the link. Build the link before the name is claimed: Qt
  // takes an adaptor in on the next turn of the event loop, and a call queued before that finds
  // no such interface. Hears nothing before start().
  DBusInputMethodLink(QDBusConnection bus, QObject& exported);
  ~DBusInputMethodLink() override;

  void start(Handlers handlers) override;
  void publishCorrecting(bool correcting) override;
  void commit(const std::string& text) override;

 private slots:
  void focusChanged(bool hasFocus);
  void correctionUndone(const QString& word);
  void shortcutPressed(const QString& name);

 private:
  void askOwner();
  void ownerChanged(const QString& owner);
  void askFocus();

  QDBusConnection bus_;
  QPointer<CorrectionAdaptor> correction_;  // the exported object's child
  QDBusServiceWatcher watcher_;
  QString owner_;  // the engine's unique connection name; empty while it is not on the bus
  Handlers handlers_;
  bool started_ = false;
};

}  // namespace dotaru
