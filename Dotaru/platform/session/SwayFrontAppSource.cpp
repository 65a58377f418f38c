/*
 * Speaks sway's IPC over a local socket and turns its JSON into the front application. Once
 * connected, it subscribes to events and requests the tree; incoming bytes collect in buffer_, are
 * cut into messages and dispatched by type. Focus events carry the window themselves, while a
 * closed front window or a workspace switch leads to a new tree request. All of these end in
 * focus, which compares node IDs through frontNode_ and calls the handlers.
 */
#include "Dotaru/platform/session/SwayFrontAppSource.h"

#include <cstring>

#include <QJsonArray>
#include <QJsonDocument>

namespace dotaru {
namespace {

// Listed as characters to leave out a terminating zero: sizeof magic is 6, which makes the header
// 6 + 2 * 4 = 14 bytes.
constexpr char magic[] = {'i', '3', '-', 'i', 'p', 'c'};
constexpr qsizetype headerSize = sizeof magic + 2 * sizeof(std::uint32_t);
// A tree of many windows takes some hundred kilobytes; far more is not sway speaking.
constexpr std::uint32_t largestPayload = 64u << 20;

// The focused node below node (itself included): a window, a workspace or an output.
QJsonObject focusedIn(const QJsonObject& node) {
  // An empty object means nothing was found, which works because a focused node has at least its
  // "focused" member.
  if (node["focused"].toBool()) return node;
  for (const char* children : {"nodes", "floating_nodes"})
    for (const QJsonValue& child : node[children].toArray())
      if (QJsonObject found = focusedIn(child.toObject()); !found.isEmpty()) return found;
  return {};
}

// A focused workspace or output, or a container that only groups others, is no window and leaves
// nothing in front.
bool isWindow(const QJsonObject& node) {
  const QString type = node["type"].toString();
  return (type == "con" || type == "floating_con") && (node["app_id"].isString() || node["window_properties"].isObject());
}

}  // namespace

SwayFrontAppSource::SwayFrontAppSource(const InstalledApps& apps, const QString& socketPath) : namer_(apps) {
  connect(&socket_, &QLocalSocket::connected, this, &SwayFrontAppSource::connected);
  connect(&socket_, &QLocalSocket::readyRead, this, &SwayFrontAppSource::readMessages);
  // sway is gone: nothing can be said of the front any more.
  connect(&socket_, &QLocalSocket::disconnected, this, [this] { focus({}); });
  if (!socketPath.isEmpty()) socket_.connectToServer(socketPath);
}

QByteArray SwayFrontAppSource::frame(std::uint32_t type, const QByteArray& payload) {
  QByteArray message(magic, sizeof magic);
  const auto length = static_cast<std::uint32_t>(payload.size());
  message.append(reinterpret_cast<const char*>(&length), sizeof length);
  message.append(reinterpret_cast<const char*>(&type), sizeof type);
  return message + payload;
}

void SwayFrontAppSource::connected() {
  // Events from here on; the tree after them, so that it is never older than an event read later.
  socket_.write(frame(subscribe, R"(["window","workspace"])"));
  socket_.write(frame(getTree, {}));
}

void SwayFrontAppSource::readMessages() {
  buffer_ += socket_.readAll();
  // At the top of each round buffer_ starts at a message boundary. One read may bring several
  // messages or a part of one.
  while (buffer_.size() >= headerSize) {
    std::uint32_t length = 0, type = 0;
    std::memcpy(&length, buffer_.constData() + sizeof magic, sizeof length);
    std::memcpy(&type, buffer_.constData() + sizeof magic + sizeof length, sizeof type);
    // Once the framing is lost there is no finding the next message, so the connection is given
    // up; it is opened only in the constructor.
    if (std::memcmp(buffer_.constData(), magic, sizeof magic) != 0 || length > largestPayload) {
      socket_.abort();
      focus({});
      return;
    }
    // With a length of 100 the message needs 114 bytes; if 60 are here, they stay in buffer_ until
    // the next readyRead.
    if (buffer_.size() < headerSize + qsizetype(length)) return;
    const QByteArray payload = buffer_.mid(headerSize, length);
    buffer_.remove(0, headerSize + length);
    received(type, payload);
  }
}

void SwayFrontAppSource::received(std::uint32_t type, const QByteArray& payload) {
  // A payload that is no JSON object becomes an empty message: as a tree it clears the front, as
  // an event it changes nothing.
  const QJsonObject message = QJsonDocument::fromJson(payload).object();
  switch (type) {
    case getTree: focus(focusedIn(message)); break;
    case windowEvent: windowEventReceived(message); break;
    // Another workspace: the tree tells whether a window of it took the focus.
    case workspaceEvent:
      if (message["change"].toString() == "focus") socket_.write(frame(getTree, {}));
      break;
    // The answer to subscribe bears that request's type and needs no handling.
    default: break;
  }
}

void SwayFrontAppSource::windowEventReceived(const QJsonObject& event) {
  const QString change = event["change"].toString();
  const QJsonObject window = event["container"].toObject();
  if (change == "focus")
    focus(window);
  else if (change == "close" && window["id"].toInteger() == frontNode_)
    socket_.write(frame(getTree, {}));
}

void SwayFrontAppSource::focus(const QJsonObject& node) {
  const qint64 id = node["id"].toInteger();
  // The tree often repeats what an event already told. ID 0, from an empty node, must pass so that
  // the front can be cleared.
  if (id != 0 && id == frontNode_) return;
  frontNode_ = id;
  std::optional<RunningApp> front;
  if (isWindow(node)) {
    const auto pid = static_cast<std::int32_t>(node["pid"].toInteger());
    const QString appId = node["app_id"].toString();
    const QJsonObject x11 = node["window_properties"].toObject();  // a window of Xwayland
    const std::string klass = (appId.isEmpty() ? x11["class"].toString() : appId).toStdString();
    const WindowIdentity window{appId.toStdString(), x11["instance"].toString().toStdString(), klass,
                                WindowAppNamer::executableOf(pid)};
    front = namer_.name(window, pid, klass);
  }
  // Switching between two windows of one application does call the handlers, since their node IDs
  // differ; only nothing followed by nothing is silent.
  if (!front && !front_) return;
  front_ = std::move(front);
  for (auto& handler : handlers_) handler(front_);
}

}  // namespace dotaru
