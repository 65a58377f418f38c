/*
 * Runs SwayFrontAppSource against a fake sway made of a local socket server that answers the
 * source's requests and sends it events composed as JSON. The fake works on the test's own thread,
 * so it reads and answers only while the Qt event loop runs. The tests therefore send something,
 * then wait with qWaitFor until frontmost() shows the expected application. The tree given to the
 * source is whatever `tree` holds when the request is read, so a test sets it before causing a
 * request.
 */
#include "Dotaru/platform/session/SwayFrontAppSource.h"

#include <cstring>

#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "SessionTestSupport.h"

namespace dotaru::test {
namespace {

using Source = SwayFrontAppSource;

// sway's side of its IPC socket: answers subscribe and get_tree (with `tree`), sends events.
class FakeSway {
 public:
  // Takes one source at a time: a later connection would replace client_, and the answers would go
  // there.
  FakeSway() {
    server_.listen(folder_.filePath("sway-ipc.sock"));
    QObject::connect(&server_, &QLocalServer::newConnection, [this] {
      client_ = server_.nextPendingConnection();
      QObject::connect(client_, &QLocalSocket::readyRead, [this] { read(); });
    });
  }

  QString path() const { return server_.fullServerName(); }
  bool connected() const { return client_ != nullptr; }

  // Needs a connected client, as client_ is null until the event loop has accepted one. The tests
  // first wait for a request or a first application in front.
  void send(std::uint32_t type, const QByteArray& json) {
    client_->write(Source::frame(type, json));
    client_->flush();
  }
  void sendRaw(const QByteArray& bytes) {
    client_->write(bytes);
    client_->flush();
  }
  void hangUp() { client_->disconnectFromServer(); }

  QByteArray tree;
  std::vector<std::pair<std::uint32_t, QByteArray>> requests;

 private:
  void read() {
    buffer_ += client_->readAll();
    // A message is a 14-byte header and its JSON: six bytes of "i3-ipc", the JSON's length at
    // offset 6 and its type at offset 10. The loop goes on because one read may bring several
    // messages.
    while (buffer_.size() >= 14) {
      std::uint32_t length = 0, type = 0;
      std::memcpy(&length, buffer_.constData() + 6, 4);
      std::memcpy(&type, buffer_.constData() + 10, 4);
      // The JSON is not all here yet, so the buffer stays whole until the next readyRead. The
      // subscription's 22 bytes of JSON, for instance, need 36 bytes in the buffer.
      if (buffer_.size() < 14 + qsizetype(length)) return;
      EXPECT_TRUE(buffer_.startsWith("i3-ipc"));
      requests.emplace_back(type, buffer_.mid(14, length));
      buffer_.remove(0, 14 + length);
      if (type == Source::subscribe) send(type, R"({"success":true})");
      if (type == Source::getTree) send(type, tree);
    }
  }

  // Declared before the server, so the folder is there when the server listens and is removed
  // after the server has closed.
  QTemporaryDir folder_;
  QLocalServer server_;
  QLocalSocket* client_ = nullptr;
  QByteArray buffer_;
};

// A tree with one workspace holding the given windows (JSON objects), `focused` the ID of the
// focused node (a window's or the workspace's, 3).
QByteArray treeWith(const QByteArray& windows, int focused) {
  // `focused` decides the workspace's flag alone. A window carries its own flag from window(), so
  // the caller keeps the two in agreement: a focused window 10 goes with 10, a tree without
  // windows with 3.
  return R"({"id":1,"type":"root","focused":false,"nodes":[{"id":2,"type":"output","focused":false,"nodes":[)"
         R"({"id":3,"type":"workspace","focused":)" +
         QByteArray(focused == 3 ? "true" : "false") + R"(,"nodes":[)" + windows + R"(],"floating_nodes":[]}]}]})";
}

// `appId` goes into the JSON as it stands, so the caller writes its quotes too; null without
// quotes would be a JSON null.
QByteArray window(int id, const QByteArray& appId, int pid, bool focused = false) {
  return R"({"id":)" + QByteArray::number(id) + R"(,"type":"con","app_id":)" + appId +
         R"(,"pid":)" + QByteArray::number(pid) + R"(,"focused":)" + (focused ? "true" : "false") +
         R"(,"nodes":[],"floating_nodes":[]})";
}

QByteArray focusEvent(const QByteArray& container) { return R"({"change":"focus","container":)" + container + "}"; }

const FixedApps installed{{
    {"org.example.Editor", "Editor", "/usr/share/applications/org.example.Editor.desktop"},
    {"org.codeberg.dnkl.foot", "Foot", "/usr/share/applications/org.codeberg.dnkl.foot.desktop", "foot", "foot"},
    {"org.xfce.mousepad", "Mousepad", "/usr/share/applications/org.xfce.mousepad.desktop", {}, "mousepad"},
}};

TEST(SwayFrontAppSource, NamesTheFocusedWindowThenFollowsTheFocus) {
  FakeSway sway;
  sway.tree = treeWith(window(10, R"("org.example.Editor")", 4242, true) + "," + window(11, R"("foot")", 99), 10);
  Source source(installed, sway.path());
  std::vector<std::optional<RunningApp>> activations;
  source.onActivation([&](const std::optional<RunningApp>& app) { activations.push_back(app); });

  ASSERT_TRUE(QTest::qWaitFor([&] { return source.frontmost() == editor(4242); }));
  ASSERT_GE(sway.requests.size(), 2u);
  // Subscribing has to come first: a focus change between an earlier look at the tree and the
  // subscription would go unnoticed.
  EXPECT_EQ(sway.requests[0], std::pair(std::uint32_t(Source::subscribe), QByteArray(R"(["window","workspace"])")));

  sway.send(Source::windowEvent, focusEvent(window(11, R"("foot")", 99)));
  const RunningApp foot{"org.codeberg.dnkl.foot", "Foot", 99, false};
  ASSERT_TRUE(QTest::qWaitFor([&] { return source.frontmost() == foot; }));
  // Its title changing is no activation; the editor taking the focus back is.
  sway.send(Source::windowEvent, R"({"change":"title","container":)" + window(11, R"("foot")", 99) + "}");
  // Sent after the title change, so that one has been read by the time this one counts. Had it
  // been an activation, foot would be in the list twice.
  sway.send(Source::windowEvent, focusEvent(window(10, R"("org.example.Editor")", 4242)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return activations.size() == 3; }));
  EXPECT_EQ(activations, (std::vector<std::optional<RunningApp>>{editor(4242), foot, editor(4242)}));
}

TEST(SwayFrontAppSource, NamesWindowsAfterTheirInstalledEntries) {
  struct Case {
    QByteArray container;
    std::optional<RunningApp> expected;
  } const cases[] = {
      {window(20, R"("org.example.Editor")", 5), editor(5)},
      // An app_id that is the entry's StartupWMClass, not its ID.
      {window(21, R"("foot")", 6), RunningApp{"org.codeberg.dnkl.foot", "Foot", 6, false}},
      // A window of Xwayland: its class tells.
      {R"({"id":22,"type":"con","app_id":null,"pid":7,"focused":true,)"
       R"("window_properties":{"class":"Mousepad","instance":"mousepad"},"nodes":[]})",
       RunningApp{"org.xfce.mousepad", "Mousepad", 7, false}},
      {window(23, R"("org.example.Unknown")", 8), RunningApp{"org.example.Unknown", "org.example.Unknown", 8, false}},
  };
  FakeSway sway;
  sway.tree = treeWith({}, 3);
  Source source(installed, sway.path());
  // Two requests mean that the source has subscribed and asked for the tree, so the fake has a
  // client to send events to.
  ASSERT_TRUE(QTest::qWaitFor([&] { return sway.requests.size() == 2; }));
  // The cases have different pids, 5 to 8, so the application left in front by one case cannot
  // pass for the next one's.
  for (const Case& c : cases) {
    sway.send(Source::windowEvent, focusEvent(c.container));
    EXPECT_TRUE(QTest::qWaitFor([&] { return source.frontmost() == c.expected; })) << c.container.toStdString();
  }
}

TEST(SwayFrontAppSource, ReadsMessagesHoweverTheyArrive) {
  FakeSway sway;
  sway.tree = treeWith({}, 3);
  Source source(installed, sway.path());
  ASSERT_TRUE(QTest::qWaitFor([&] { return sway.requests.size() == 2; }));

  // One message in pieces, then two in one write.
  const QByteArray first = Source::frame(Source::windowEvent, focusEvent(window(30, R"("foot")", 6)));
  // Nine bytes at a time cut even the header: the first piece ends inside the length, which takes
  // up bytes 6 to 9.
  for (qsizetype at = 0; at < first.size(); at += 9) {
    sway.sendRaw(first.mid(at, 9));
    // Runs the event loop between the pieces, so the source gets a chance to read an unfinished
    // message.
    QTest::qWait(1);
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return source.frontmost() && source.frontmost()->pid == 6; }));
  // A source that handled one message per read would stop at pid 7 and never reach the editor.
  sway.sendRaw(Source::frame(Source::windowEvent, focusEvent(window(31, R"("foot")", 7))) +
               Source::frame(Source::windowEvent, focusEvent(window(10, R"("org.example.Editor")", 4242))));
  EXPECT_TRUE(QTest::qWaitFor([&] { return source.frontmost() == editor(4242); }));
}

TEST(SwayFrontAppSource, LosesTheFrontWithItsWindowAndWithSway) {
  FakeSway sway;
  sway.tree = treeWith(window(10, R"("org.example.Editor")", 4242, true), 10);
  Source source(installed, sway.path());
  ASSERT_TRUE(QTest::qWaitFor([&] { return source.frontmost() == editor(4242); }));

  // The last window closes: the tree says its workspace has the focus now.
  sway.tree = treeWith({}, 3);
  sway.send(Source::windowEvent, R"({"change":"close","container":)" + window(10, R"("org.example.Editor")", 4242) + "}");
  ASSERT_TRUE(QTest::qWaitFor([&] { return source.frontmost() == std::nullopt; }));
  // The close event does not say who has the focus now, so the source has to ask for the tree
  // again.
  EXPECT_EQ(sway.requests.back().first, std::uint32_t(Source::getTree));

  // Another workspace with a window on it.
  sway.tree = treeWith(window(12, R"("foot")", 6, true), 12);
  // This event names a workspace and no window; pid 6 can come only from the tree set just before.
  sway.send(Source::workspaceEvent, R"({"change":"focus","current":{"id":3,"type":"workspace"}})");
  ASSERT_TRUE(QTest::qWaitFor([&] { return source.frontmost() && source.frontmost()->pid == 6; }));

  sway.hangUp();
  EXPECT_TRUE(QTest::qWaitFor([&] { return source.frontmost() == std::nullopt; }));
}

TEST(SwayFrontAppSource, StopsListeningToWhatIsNotSway) {
  FakeSway sway;
  sway.tree = treeWith(window(10, R"("org.example.Editor")", 4242, true), 10);
  Source source(installed, sway.path());
  ASSERT_TRUE(QTest::qWaitFor([&] { return source.frontmost() == editor(4242); }));
  // These 19 bytes are more than a whole header, so the source can tell from the start of them
  // that this is not the protocol, without waiting for more.
  sway.sendRaw("HTTP/1.1 200 OK\r\n\r\n");
  EXPECT_TRUE(QTest::qWaitFor([&] { return source.frontmost() == std::nullopt; }));
  // Without a socket nothing is ever in front.
  Source nowhere(installed, {});
  // That nothing happens cannot be waited for, so the event loop gets 50 ms in which something
  // could.
  QTest::qWait(50);
  EXPECT_EQ(nowhere.frontmost(), std::nullopt);
}

}  // namespace
}  // namespace dotaru::test
