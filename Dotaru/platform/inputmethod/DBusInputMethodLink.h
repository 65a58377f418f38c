#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QPointer>
#include <QString>

#include "Dotaru/platform/InputMethodLink.h"
#include "Dotaru/platform/inputmethod/CorrectionAdaptor.h"
#include "DotaruCore/ProcProcessIdentity.h"

namespace dotaru {

// The engine on the session bus: follows the owner of org.dotaru.InputMethod, and takes it for the
// engine only once the bus says which process it is and that process runs one of the engine
// programs: any process of the session could take the name while the engine is not running. Hears
// signals only from the engine so taken, and sends it alone the text to commit; publishes
// org.dotaru.Dotaru.Correction on the object this process exports for the name org.dotaru.Dotaru.
// Every call is asynchronous: nothing here waits on the bus.
class DBusInputMethodLink : public QObject, public InputMethodLink {
  Q_OBJECT

 public:
  static constexpr const char* serviceName = "org.dotaru.InputMethod";
  static constexpr const char* path = "/org/dotaru/InputMethod";
  static constexpr const char* interfaceName = "org.dotaru.InputMethod";

  // The programs that may own the engine's name for the tray whose executable is
  // `trayExecutable`: Dotaru's IBus engine installed with it, and the program of the system's
  // Fcitx5, which loads Dotaru's addon.
  static std::vector<std::filesystem::path> enginePrograms(const std::filesystem::path& trayExecutable);
  // Those of this process (which is the tray), or Fcitx5's alone when its executable is unknown.
  static std::vector<std::filesystem::path> enginePrograms();

  // Attaches the Correction interface to the exported object, which must be registered on the
  // bus with its adaptors and outlive the link. Build the link before the name is claimed: Qt
  // takes an adaptor in on the next turn of the event loop, and a call queued before that finds
  // no such interface. Hears nothing before start().
  DBusInputMethodLink(QDBusConnection bus, QObject& exported,
                      std::shared_ptr<const ProcessIdentity> identity = std::make_shared<ProcProcessIdentity>(),
                      std::vector<std::filesystem::path> engines = enginePrograms());
  ~DBusInputMethodLink() override;

  void start(Handlers handlers) override;
  void publishCorrecting(bool correcting) override;
  void commit(const std::string& text) override;

 private slots:
  void focusChanged(bool hasFocus, const QDBusMessage& message);
  void correctionUndone(const QString& word, const QDBusMessage& message);
  void shortcutPressed(const QString& name, const QDBusMessage& message);

 private:
  void askOwner();
  void ownerChanged(const QString& owner);
  void checkOwner();
  void accept(bool isEngine);
  void askFocus();
  bool fromEngine(const QDBusMessage& message) const;

  QDBusConnection bus_;
  QPointer<CorrectionAdaptor> correction_;  // the exported object's child
  std::shared_ptr<const ProcessIdentity> identity_;
  std::vector<std::filesystem::path> engines_;
  QDBusServiceWatcher watcher_;
  QString owner_;   // the unique connection name that owns the engine's name; empty while none does
  QString engine_;  // the owner once taken for the engine; empty until then
  std::uint64_t owners_ = 0;  // counts the owners seen: the answer about an earlier one is stale
  bool reported_ = false;     // whether the handlers were last told that an engine runs
  Handlers handlers_;
  bool started_ = false;
};

}  // namespace dotaru
