#pragma once

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QJsonObject>
#include <QLocalSocket>
#include <QObject>

#include "Dotaru/platform/FrontAppSource.h"
#include "Dotaru/platform/session/WindowAppNamer.h"

namespace dotaru {

// The application in front on a sway session, from sway's IPC socket ($SWAYSOCK): the focused
// node of its tree at the start, then its window and workspace events. Reads on the event loop,
// never waits. Needs a QCoreApplication.
class SwayFrontAppSource : public QObject, public FrontAppSource {
  Q_OBJECT

 public:
  // The message types of sway's IPC that this uses.
  enum MessageType : std::uint32_t {
    subscribe = 2,
    getTree = 4,
    workspaceEvent = 0x80000000u,
    windowEvent = 0x80000003u,
  };

  SwayFrontAppSource(const InstalledApps& apps, const QString& socketPath);

  std::optional<RunningApp> frontmost() const override { return front_; }
  void onActivation(Handler handler) override { handlers_.push_back(std::move(handler)); }

  // One message as sway's IPC frames it: "i3-ipc", payload length and type (native order), payload.
  static QByteArray frame(std::uint32_t type, const QByteArray& payload);

 private:
  void connected();
  void readMessages();
  void received(std::uint32_t type, const QByteArray& payload);
  void windowEventReceived(const QJsonObject& event);
  void focus(const QJsonObject& node);

  QLocalSocket socket_;
  QByteArray buffer_;
  WindowAppNamer namer_;
  qint64 frontNode_ = 0;  // sway's ID of the focused node; 0 before it is known
  std::optional<RunningApp> front_;
  std::vector<Handler> handlers_;
};

}  // namespace dotaru
