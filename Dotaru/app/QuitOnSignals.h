#pragma once

#include <QObject>
#include <QSocketNotifier>

namespace dotaru {

// Ends the event loop on SIGTERM, SIGINT and SIGHUP (a logout, a kill, Ctrl+C in a terminal),
// so that Dotaru puts everything back as on a normal quit: keys it bound in the session's
// keymap, its shortcuts. One per process.
class QuitOnSignals : public QObject {
  Q_OBJECT

 public:
  explicit QuitOnSignals(QObject* parent = nullptr);
  ~QuitOnSignals() override;

 private:
  static void handle(int signal);

  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace dotaru
