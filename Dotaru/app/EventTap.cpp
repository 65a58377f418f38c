#include "Dotaru/app/EventTap.h"

#include <cstdio>
#include <thread>

#include "Dotaru/app/InjectionProfile.h"
#include "Dotaru/app/TextRewrite.h"
#include "DotaruCore/KeyClassifier.h"
#include "DotaruCore/KeyCode.h"
#include "DotaruCore/PatternTable.h"
#include "DotaruCore/TapPlanner.h"
#include "DotaruCore/Text.h"

namespace dotaru {
namespace {

using Disposition = KeyboardListener::Disposition;

void append(std::vector<KeyStroke>& strokes, int backspaces, std::string_view insert) {
  strokes.reserve(backspaces + insert.size() + 1);  // bytes bound characters: no regrowth
  for (int i = 0; i < backspaces; ++i) strokes.push_back(KeyStroke::backspace());
  for (auto& character : text::characters(insert)) strokes.push_back(KeyStroke::typed(std::move(character)));
}

// Enough to find a word and what follows it.
constexpr std::size_t typedKept = 64;

}  // namespace

EventTap::EventTap(AppModel& model, KeyPoster& poster, KeyboardListener& listener, Scheduler& scheduler,
                   Accessibility& accessibility)
    : engine(Deasciifier(PatternTable::shared())),
      model_(model),
      poster_(poster),
      listener_(listener),
      scheduler_(scheduler),
      accessibility_(accessibility),
      typed_(typedKept) {}

void EventTap::start() {
  if (installed_ || install()) return;
  retryTimer_ = scheduler_.every(retryInterval, [this, alive = alive_.watch()] {
    if (alive.expired() || !install()) return;
    retryTimer_->stop();
    retryTimer_.reset();
  });
}

void EventTap::setWordCheckLoader(WordCheckLoader loader) {
  loadWordCheck_ = std::move(loader);
  checkWordsSubscription_ = model_.settings().checkWordsObservers.observe([this] { followCheckWords(); });
  followCheckWords();
}

void EventTap::followCheckWords() {
  if (!model_.settings().checkWords()) {
    wordChooser_.reset();
    wordCheckLoading_ = {};  // a load on its way is let go with its result
    return;
  }
  if (wordChooser_ || wordCheckLoading_.valid() || !loadWordCheck_) return;
  // About a tenth of a second: on a thread of its own, so that neither the key path nor the
  // settings window waits. A packaged task's future, unlike std::async's, does not wait when let go.
  std::packaged_task<SharedWordChooser()> load([loader = loadWordCheck_] {
    std::string whyNot;
    SharedWordChooser chooser = loader(whyNot);
    if (!chooser) std::fprintf(stderr, "dotaru: the word check cannot work: %s\n", whyNot.c_str());
    return chooser;
  });
  wordCheckLoading_ = load.get_future();
  std::thread(std::move(load)).detach();
}

void EventTap::takeLoadedWordCheck() {
  if (!wordCheckLoading_.valid() ||
      wordCheckLoading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return;
  wordChooser_ = wordCheckLoading_.get();
}

bool EventTap::install() {
  installed_ = listener_.install([this, alive = alive_.watch()](const KeyEvent& event) {
    return alive.expired() ? Disposition::pass : handle(event);
  });
  if (installed_) model_.setTapRunning(true);
  return installed_;
}

Disposition EventTap::handle(const KeyEvent& event) {
  if (event.type == KeyEvent::Type::mouseDown) {
    resetEngine();  // a click may move the caret
    inFlight_.reset();
    return Disposition::pass;
  }
  return handleKey(event);
}

Disposition EventTap::handleKey(const KeyEvent& event) {
  if (event.ownEvent) {
    ownKeyCameBack(event);
    return Disposition::pass;
  }
  if (landedAmongOwnKeys(event)) return Disposition::pass;
  if (!corrects(event)) {
    resetEngine();
    return Disposition::pass;
  }
  const auto input = KeyClassifier::classify(event.keyCode, event.command, event.control, event.option,
                                             event.characters);
  if (!input) return Disposition::pass;

  const Settings& settings = model_.settings();
  takeLoadedWordCheck();
  const KeyOutcome outcome = engine.handle(*input, settings.ignoredWords(), settings.spellings(), wordChooser_);
  follow(*input);
  if (outcome.undoneWord) model_.noteUndone(*outcome.undoneWord);
  if (!outcome.action.isRewrite()) return Disposition::pass;

  const TapSteps steps = TapPlanner::plan(outcome.action, *input, !listener_.canDropEvents());
  carryOut(steps, event);
  return steps.dropKey ? Disposition::drop : Disposition::pass;
}

// A key-down of the user's where correction acts that types one character, which can be typed
// again; nothing for any other key.
std::optional<KeyInput> EventTap::typedCharacter(const KeyEvent& event) const {
  if (event.type != KeyEvent::Type::keyDown || !corrects(event)) return std::nullopt;
  auto input = KeyClassifier::classify(event.keyCode, event.command, event.control, event.option, event.characters);
  if (!input || !input->typesCharacter()) return std::nullopt;
  return input;
}

bool EventTap::corrects(const KeyEvent& event) const {
  // The input-method engine sees these keys before the application and corrects them itself.
  if (!model_.isActiveInFront() || model_.inputMethodHasFocus()) return false;
  // A launcher panel takes the keyboard without coming to the front: leave it alone. A window
  // without a known process (pid 0) is the front one only when the front one has none either.
  return !event.toGrabbingClient && model_.frontPID() == event.targetPid;
}

void EventTap::carryOut(const TapSteps& steps, const KeyEvent& key) {
  if (steps.empty()) return;
  if (steps.dropKey) {
    // The key is held back: no key of the user's reaches the application before these.
    std::vector<KeyStroke> strokes;
    append(strokes, steps.backspaces, steps.text);
    if (steps.copyKey) {
      KeyEvent copy = key;
      copy.ownEvent = true;
      strokes.push_back(KeyStroke::copyOf(copy));
    }
    poster_.injector().post(strokes);
    return;
  }
  // The key is on screen, and the user's next keys may be too.
  if (rewritesText()) return rewriteText(steps);
  TapSteps taken = steps;
  if (!takeInOvertaking(taken)) return;
  post(taken.backspaces, taken.text);
}

// Followed until its keys came back: the user's next keys may land among them.
void EventTap::post(int deleteCount, const std::string& text) {
  std::vector<KeyStroke> strokes;
  append(strokes, deleteCount, text);
  if (strokes.empty()) return;
  inFlight_.emplace(deleteCount, text);
  poster_.injector().post(strokes);
}

void EventTap::ownKeyCameBack(const KeyEvent& event) {
  if (!inFlight_ || event.type != KeyEvent::Type::keyDown) return;
  inFlight_->ownKey(event.keyCode == KeyCode::Delete, event.characters, !event.neverDelivered);
  if (!inFlight_->done()) return;
  const bool mend = inFlight_->needsRepair();
  const TapAction repair = inFlight_->repair();
  inFlight_.reset();
  if (mend && repair.isRewrite()) post(repair.deleteCount, repair.insert);
}

// A key of the user's that reached the application while a rewrite's keys were on their way: a
// character is typed again in its place once they all came back, and the engine takes it as
// usual. Anything else may have acted on the text: the rewrite is no longer followed.
bool EventTap::landedAmongOwnKeys(const KeyEvent& event) {
  if (!inFlight_) return false;
  if (inFlight_->expired()) {
    inFlight_.reset();
    return false;
  }
  const auto input = typedCharacter(event);
  if (!input) {
    inFlight_.reset();
    engine.reset();
    return false;
  }
  if (!inFlight_->userCharacter(*input, engine.handle(*input).action)) {
    inFlight_.reset();
    engine.reset();
  }
  return true;
}

void EventTap::resetEngine() {
  engine.reset();
  typed_.clear();
}

// What the user's key left before the caret, as the engine knows it; only where rewrites edit the
// text through accessibility, which finds what it edits by it.
void EventTap::follow(const KeyInput& input) {
  if (!rewritesText()) return typed_.clear();
  switch (input.kind) {
    case KeyInput::Kind::text:
      typed_.type(input.character);
      break;
    case KeyInput::Kind::backspace:
      if (!typed_.empty()) typed_.eraseCharacters(1);
      break;
    case KeyInput::Kind::reset:
      typed_.clear();
      break;
  }
}

bool EventTap::rewritesText() const {
  const auto& front = model_.frontApp();
  return front && injectionProfileFor(front->bundleID) == InjectionProfile::accessibleText;
}

// The application shows the keys the rewrite replaces, or will: the characters that change are
// replaced where they stand, and the user's keys recorded behind them stay where they are. The
// engine then takes those keys as usual, in order.
void EventTap::rewriteText(const TapSteps& steps) {
  const bool known = typed_.codePointsOfLastCharacters(steps.backspaces).has_value();
  if (known && editText(typed_.lastCharacters(steps.backspaces), steps.text)) {
    typed_.eraseCharacters(steps.backspaces);
    typed_.type(steps.text);
  } else {
    resetEngine();
  }
  while (!behind_.empty()) {
    KeyEvent event = std::move(behind_.front());
    behind_.pop_front();
    handle(event);
  }
}

// The characters of the keys recorded behind the one being handled, up to the first that may act
// otherwise on the text (a Backspace, a click, a shortcut): the application shows some of them
// after the edited ones, or none. Where such a key acted, the text no longer ends as expected and
// nothing is edited.
std::string EventTap::charactersBehind() {
  for (KeyEvent& event : listener_.takeRecorded())
    if (!event.ownEvent) behind_.push_back(std::move(event));
  std::string characters;
  for (const KeyEvent& event : behind_) {
    const auto input = typedCharacter(event);
    if (!input) break;
    characters += input->character;
  }
  return characters;
}

// Waits, a little at most, until the application has taken in the keys the edit replaces: it
// takes keys in its own time, and the user's next keys reach it meanwhile. The wait blocks: the
// keys that come meanwhile are recorded, and taken in order afterwards.
bool EventTap::editText(const std::string& old, const std::string& text) {
  const auto element = accessibility_.focusedElement();
  if (!element) return false;
  const auto deadline = std::chrono::steady_clock::now() + textWait;
  while (true) {
    const std::string after = charactersBehind();
    const int limit = static_cast<int>(text::characterCount(old) + text::characterCount(after));
    const auto shown = element->textBeforeCaret(limit);
    if (!shown) return false;
    if (auto edit = TextRewrite::plan(shown->text, old, text, after))
      return (edit->start == edit->end && edit->text.empty()) ||
             element->replaceText(shown->start + edit->start, shown->start + edit->end, edit->text);
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// The user's keys recorded after the finishing key reached the application before the rewrite:
// they are taken away with the word and typed again after it, in order, and the engine sees them
// as the start of the next word. Anything else among them (Backspace, a click, a shortcut, another
// window) may have acted on the text: then nothing is rewritten and they are handled as usual.
bool EventTap::takeInOvertaking(TapSteps& steps) {
  std::vector<KeyEvent> behind = listener_.takeRecorded();
  std::erase_if(behind, [](const KeyEvent& event) { return event.ownEvent; });
  std::vector<KeyInput> inputs;
  for (const KeyEvent& event : behind) {
    const auto input = typedCharacter(event);
    if (!input) break;
    inputs.push_back(*input);
  }
  if (inputs.size() < behind.size()) {
    engine.reset();
    for (const KeyEvent& event : behind) handle(event);
    return false;
  }
  for (const KeyInput& input : inputs) {
    if (!TapPlanner::takeIn(steps, engine.handle(input).action, input)) {
      engine.reset();
      return false;
    }
  }
  return true;
}

}  // namespace dotaru
