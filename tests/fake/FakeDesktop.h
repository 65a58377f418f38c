#pragma once

#include <deque>
#include <ostream>
#include <string_view>
#include <vector>

#include "Dotaru/platform/Platform.h"
#include "tests/fake/FakeApp.h"
#include "tests/fake/FakeScheduler.h"
#include "tests/fake/FakeKeyGrabber.h"

namespace dotaru::fake {

// An in-memory desktop driven like a person would: applications, one in front, a focused field
// that applies the keys it receives, an optional launcher panel, the published
// selection, modifier keys, a beep counter. Its keyboard listener either sees keys before the application and may drop
// them, or (like X RECORD) sees each key after the application received it.
class FakeDesktop : public KeyboardListener,
                    public KeyInjector,
                    public FrontAppSource,
                    public Accessibility,
                    public FrontSelection,
                    public ModifierState,
                    public Beeper,
                    public Permissions {
 public:
  enum class Listener { dropping, recording };

  explicit FakeDesktop(Listener listener = Listener::dropping) : listener_(listener) {}
  FakeDesktop(const FakeDesktop&) = delete;

  FakeScheduler scheduler;
  FakeKeyGrabber keyGrabber;

  Platform platform();

  // Applications. Addresses stay valid for the desktop's life.
  FakeApp& launch(std::optional<std::string> bundleID, std::optional<std::string> name = std::nullopt);
  FakeApp& dotaru();  // this program's own window
  void activate(FakeApp& app);
  void activateUnknown();  // an activation that names no application
  FakeApp* front() const { return front_; }
  // A launcher panel takes the keys while the application in front stays in front, by focus or
  // by a keyboard grab.
  enum class Takes { focus, grab };
  void openLauncher(Takes takes = Takes::focus) {
    launcher();
    launcherOpen_ = true;
    launcherGrabs_ = takes == Takes::grab;
  }
  void closeLauncher() { launcherOpen_ = launcherGrabs_ = false; }
  FakeApp& launcher();

  // A person at the keyboard: every character is one key press; '\n' presses Return, '\b' Backspace.
  void type(std::string_view keys);
  // Keys pressed so fast together that all reach the application before the recording listener
  // reports the first (a typist's rollover, a loaded machine). A dropping listener sees each first.
  void rollover(std::string_view keys);
  void rollover(std::vector<KeyEvent> events);
  // Keys that reach the application among the keys of the next batch the program posts, after
  // `afterPosted` of them (the user typing while a correction is on its way).
  void typeDuringNextPost(std::string_view keys, std::size_t afterPosted) {
    landing_ = std::string(keys);
    landAfter_ = afterPosted;
  }
  // The key at `index` of the next batch the program posts never reaches the application (another
  // program held it down); the listener reports it as dropped.
  void dropFromNextPost(std::size_t index) { dropped_ = index; }
  static KeyEvent key(char c);
  static KeyEvent mouseDown();
  void pressKey(KeyEvent event);
  void click();
  void clickAt(std::size_t offset);  // in the focused field

  bool modifiersHeld = false;
  int beeps = 0;
  bool trusted = true;
  bool listenAccess = true;
  int trustRequests = 0;
  int listenRequests = 0;
  int selectionRequests = 0;  // requests for the published selection that its owner answers
  // Every batch the program posted.
  std::vector<std::vector<KeyStroke>> posted;

  // KeyboardListener
  bool canDropEvents() const override { return listener_ == Listener::dropping; }
  bool install(KeyboardListener::Handler handler) override;
  bool installed() const { return static_cast<bool>(handler_); }
  std::vector<KeyEvent> takeRecorded() override;
  // KeyInjector
  void post(const std::vector<KeyStroke>& strokes) override;
  // FrontAppSource
  std::optional<RunningApp> frontmost() const override;
  void onActivation(FrontAppSource::Handler handler) override { activationHandlers_.push_back(std::move(handler)); }
  // Accessibility
  bool isTrusted() const override { return trusted; }
  void requestTrust() override { ++trustRequests; }
  std::shared_ptr<AccessibleElement> focusedElement() override;
  // FrontSelection: the selected text of the application in front, when it publishes it
  bool request() override;
  std::optional<std::string> answer() override;
  // ModifierState, Beeper, Permissions
  bool anyHeld() const override { return modifiersHeld; }
  void beep() override { ++beeps; }
  bool canListenToEvents() const override { return listenAccess; }
  void requestListenAccess() override { ++listenRequests; }

 private:
  FakeApp* keyTarget() const;
  void deliver(KeyEvent event);
  void addressed(KeyEvent& event) const;
  void drain();
  void deliverNow(const KeyEvent& event);
  void apply(FakeApp& app, const KeyEvent& event);
  void notifyActivation(const std::optional<RunningApp>& app);

  Listener listener_;
  KeyboardListener::Handler handler_;
  std::vector<FrontAppSource::Handler> activationHandlers_;
  std::deque<FakeApp> apps_;
  FakeApp* dotaru_ = nullptr;
  FakeApp* launcher_ = nullptr;
  FakeApp* front_ = nullptr;
  bool launcherOpen_ = false;
  bool launcherGrabs_ = false;
  std::int32_t nextPid_ = 1000;
  std::deque<KeyEvent> queue_;
  std::deque<KeyEvent> recorded_;  // delivered, not yet reported to the recording listener
  bool delivering_ = false;
  std::optional<std::string> landing_;
  std::size_t landAfter_ = 0;
  std::optional<std::size_t> dropped_;
  std::optional<std::string> published_;  // the answer on its way
  Scheduler::Duration publishedAt_{0};
};

// Names the listener kind in test output.
inline void PrintTo(FakeDesktop::Listener listener, std::ostream* out) {
  *out << (listener == FakeDesktop::Listener::dropping ? "dropping" : "recording");
}

}  // namespace dotaru::fake
