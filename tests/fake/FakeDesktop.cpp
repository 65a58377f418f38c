#include "tests/fake/FakeDesktop.h"

#include <algorithm>
#include <utility>

#include "DotaruCore/KeyCode.h"
#include "tests/fake/FakeElement.h"

namespace dotaru::fake {
namespace {

KeyEvent keyFor(char c) {
  if (c == '\n') return {KeyEvent::Type::keyDown, KeyCode::Return, false, false, false, "\r"};
  if (c == '\b') return {KeyEvent::Type::keyDown, KeyCode::Delete, false, false, false, "\x7f"};
  return {KeyEvent::Type::keyDown, KeyCode::Character, false, false, false, std::string(1, c)};
}

KeyEvent eventFor(const KeyStroke& stroke) {
  switch (stroke.kind) {
    case KeyStroke::Kind::backspace:
      return keyFor('\b');
    case KeyStroke::Kind::character:
      return {KeyEvent::Type::keyDown, KeyCode::Character, false, false, false, stroke.character};
    case KeyStroke::Kind::key:
      return stroke.key;
  }
  return {};
}

}  // namespace

Platform FakeDesktop::platform() {
  return {*this, *this, *this, *this, *this, *this, *this, keyGrabber, *this, scheduler};
}

FakeApp& FakeDesktop::launch(std::optional<std::string> bundleID, std::optional<std::string> name) {
  FakeApp& app = apps_.emplace_back();
  app.bundleID = std::move(bundleID);
  app.name = std::move(name);
  app.pid = nextPid_++;
  return app;
}

FakeApp& FakeDesktop::dotaru() {
  if (!dotaru_) {
    dotaru_ = &launch("io.github.dotaru", "Dotaru");
    dotaru_->isDotaru = true;
  }
  return *dotaru_;
}

FakeApp& FakeDesktop::launcher() {
  if (!launcher_) launcher_ = &launch("org.example.Launcher", "Launcher");
  return *launcher_;
}

void FakeDesktop::activate(FakeApp& app) {
  front_ = &app;
  notifyActivation(app.running());
}

// Leaves front_ alone, so frontmost still gives the earlier application while the handlers receive
// nullopt.
void FakeDesktop::activateUnknown() { notifyActivation(std::nullopt); }

void FakeDesktop::notifyActivation(const std::optional<RunningApp>& app) {
  for (const auto& handler : activationHandlers_) handler(app);
}

std::optional<RunningApp> FakeDesktop::frontmost() const {
  if (!front_) return std::nullopt;
  return front_->running();
}

FakeApp* FakeDesktop::keyTarget() const { return launcherOpen_ ? launcher_ : front_; }

void FakeDesktop::type(std::string_view keys) {
  for (const char c : keys) pressKey(keyFor(c));
}

KeyEvent FakeDesktop::key(char c) { return keyFor(c); }

KeyEvent FakeDesktop::mouseDown() {
  KeyEvent event;
  event.type = KeyEvent::Type::mouseDown;
  return event;
}

void FakeDesktop::rollover(std::string_view keys) {
  std::vector<KeyEvent> events;
  for (const char c : keys) events.push_back(keyFor(c));
  rollover(std::move(events));
}

void FakeDesktop::rollover(std::vector<KeyEvent> events) {
  if (listener_ == Listener::dropping) {
    for (auto& event : events) deliver(std::move(event));
    return;
  }
  // The fields take the whole batch before the first report. The reports wait in recorded_, where
  // a handler can collect the rest through takeRecorded while it handles the first.
  for (auto& event : events) {
    addressed(event);
    if (FakeApp* target = keyTarget()) apply(*target, event);
    recorded_.push_back(std::move(event));
  }
  // Set by hand because drain is called directly here; a post from the handler then only queues
  // its keys instead of starting a nested drain.
  delivering_ = true;
  drain();
  delivering_ = false;
}

std::vector<KeyEvent> FakeDesktop::takeRecorded() {
  std::vector<KeyEvent> taken(recorded_.begin(), recorded_.end());
  recorded_.clear();
  return taken;
}

void FakeDesktop::pressKey(KeyEvent event) {
  event.ownEvent = false;
  deliver(std::move(event));
}

void FakeDesktop::click() { deliver(mouseDown()); }

void FakeDesktop::clickAt(std::size_t offset) {
  // The caret moves before the click is delivered, so the handler already finds it in the new
  // place.
  if (FakeApp* app = keyTarget()) app->field.placeCaret(offset);
  click();
}

bool FakeDesktop::install(KeyboardListener::Handler handler) {
  if (!listenAccess) return false;
  handler_ = std::move(handler);
  return true;
}

void FakeDesktop::post(const std::vector<KeyStroke>& strokes) {
  posted.push_back(strokes);
  // Taken out before any key is delivered: a handler may post again during the loop, and that
  // nested batch must not use the same landing keys or drop index.
  auto landing = std::exchange(landing_, std::nullopt);
  auto dropped = std::exchange(dropped_, std::nullopt);
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    // With landAfter_ at 2, the user's keys go in between strokes 1 and 2. A count at or beyond
    // the batch size is handled after the loop.
    if (landing && i == landAfter_)
      for (char c : *landing) pressKey(keyFor(c));
    KeyEvent event = eventFor(strokes[i]);
    event.ownEvent = true;
    event.neverDelivered = i == dropped;
    deliver(std::move(event));
  }
  if (landing && landAfter_ >= strokes.size())
    for (char c : *landing) pressKey(keyFor(c));
}

std::shared_ptr<AccessibleElement> FakeDesktop::focusedElement() {
  FakeApp* app = keyTarget();
  if (!trusted || !app) return nullptr;
  return std::make_shared<FakeElement>(*app);
}

// Keys posted while one is delivered queue behind it, as they would in the desktop's event queue.
void FakeDesktop::deliver(KeyEvent event) {
  addressed(event);
  queue_.push_back(std::move(event));
  if (delivering_) return;
  delivering_ = true;
  drain();
  delivering_ = false;
}

void FakeDesktop::addressed(KeyEvent& event) const {
  if (event.type != KeyEvent::Type::keyDown) return;
  if (FakeApp* target = keyTarget()) event.targetPid = target->pid;
  event.toGrabbingClient = launcherGrabs_;
}

// Keys the application already has are reported first; what was posted meanwhile comes after them.
void FakeDesktop::drain() {
  while (!recorded_.empty() || !queue_.empty()) {
    if (!recorded_.empty()) {
      // Moved out and popped before the handler runs, since the handler may empty recorded_
      // through takeRecorded.
      const KeyEvent next = std::move(recorded_.front());
      recorded_.pop_front();
      if (handler_) handler_(next);
      continue;
    }
    const KeyEvent next = std::move(queue_.front());
    queue_.pop_front();
    deliverNow(next);
  }
}

void FakeDesktop::deliverNow(const KeyEvent& event) {
  FakeApp* target = keyTarget();
  if (listener_ == Listener::recording) {
    // The field changes first and the handler's verdict is ignored. A key marked neverDelivered
    // skips the field but is still reported.
    if (target && !event.neverDelivered) apply(*target, event);
    if (handler_) handler_(event);
    return;
  }
  const bool passes = !handler_ || handler_(event) == Disposition::pass;
  if (passes && target) apply(*target, event);
}

void FakeDesktop::apply(FakeApp& app, const KeyEvent& event) {
  if (event.type != KeyEvent::Type::keyDown) return;
  // Shortcuts change no text, so their characters must not be inserted into the field.
  if (event.control || event.command) return;
  if (event.keyCode == KeyCode::Delete) app.field.deleteBackward();
  else if (event.keyCode == KeyCode::Return || event.keyCode == KeyCode::KeypadEnter) app.field.insert("\n");
  else app.field.insert(event.characters);
}

bool FakeDesktop::request() {
  // Cleared before the checks, so a refused request cannot leave the previous selection to be
  // answered.
  published_.reset();
  if (!front_ || !front_->publishesSelection || front_->field.selectedText().empty()) return false;
  ++selectionRequests;
  // The text is captured now, so later edits or selection changes do not alter the answer. It
  // stays hidden until the scheduler reaches publishedAt_.
  published_ = front_->field.selectedText();
  publishedAt_ = scheduler.now() + front_->selectionDelay;
  return true;
}

std::optional<std::string> FakeDesktop::answer() {
  if (scheduler.now() < publishedAt_) return std::nullopt;
  return published_;
}

}  // namespace dotaru::fake
