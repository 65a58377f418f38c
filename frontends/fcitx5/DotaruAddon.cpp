#include "frontends/fcitx5/DotaruAddon.h"

#include <fcitx-utils/capabilityflags.h>
#include <fcitx-utils/key.h>
#include <fcitx/event.h>
#include <fcitx/inputcontext.h>
#include <fcitx/inputcontextmanager.h>
#include <fcitx/surroundingtext.h>

#include "DotaruCore/JsonFileStore.h"

namespace dotaru {
namespace {

KeyPress keyPress(const fcitx::Key& key) {
  const auto states = key.states();
  KeyPress press;
  press.keysym = key.sym();
  press.command = states.testAny(fcitx::KeyStates{fcitx::KeyState::Alt, fcitx::KeyState::Super,
                                                  fcitx::KeyState::Super2});
  press.control = states.test(fcitx::KeyState::Ctrl);
  press.option = states.test(fcitx::KeyState::Mod5);
  press.characters = fcitx::Key::keySymToUTF8(key.sym());
  return press;
}

ShortcutPress shortcutPress(const fcitx::Key& key) {
  const auto states = key.states();
  ShortcutPress press;
  press.keysym = key.sym();
  press.control = states.test(fcitx::KeyState::Ctrl);
  press.alt = states.test(fcitx::KeyState::Alt);
  press.super = states.testAny(fcitx::KeyStates{fcitx::KeyState::Super, fcitx::KeyState::Super2});
  press.shift = states.test(fcitx::KeyState::Shift);
  press.level3 = states.test(fcitx::KeyState::Mod5);
  return press;
}

// Forwarded Backspaces are reordered against commits, so only clients that tell their text
// around the caret are served: elsewhere keys pass and the tray is not told of the focus.
bool serves(const fcitx::InputContext& context) {
  return context.capabilityFlags().test(fcitx::CapabilityFlag::SurroundingText);
}

// Secrets are never words to correct.
bool isSecret(const fcitx::InputContext& context) {
  return context.capabilityFlags().testAny(fcitx::CapabilityFlag::PasswordOrSensitive);
}

void carryOut(fcitx::InputContext& context, const InputMethodSteps& steps) {
  if (steps.deleteCount > 0 && steps.deletion == InputMethodSteps::Deletion::surroundingText) {
    context.deleteSurroundingText(-steps.deleteCount, static_cast<unsigned>(steps.deleteCount));
  } else {
    for (int i = 0; i < steps.deleteCount; ++i) {
      context.forwardKey(fcitx::Key(FcitxKey_BackSpace), false);
      context.forwardKey(fcitx::Key(FcitxKey_BackSpace), true);
    }
  }
  if (!steps.commit.empty()) context.commitString(steps.commit);
}

}  // namespace

DotaruAddon::DotaruAddon(fcitx::Instance& instance)
    : instance_(instance),
      bus_(fcitx::dbus::BusType::Session),
      tray_(bus_),
      service_(bus_, tray_),
      settings_(instance.eventLoop(), JsonFileStore::defaultPath()),
      states_([this](fcitx::InputContext&) { return new ContextState(service_); }) {
  bus_.attachEventLoop(&instance_.eventLoop());
  instance_.inputContextManager().registerProperty("dotaruState", &states_);
  service_.onCommit([this](const std::string& text) { return commitToFocused(text); });
  // A client may say what it can do after taking the focus.
  watchers_.push_back(instance_.watchEvent(fcitx::EventType::InputContextCapabilityChanged,
                                           fcitx::EventWatcherPhase::Default, [this](fcitx::Event& event) {
                                             auto* context = static_cast<fcitx::InputContextEvent&>(event).inputContext();
                                             if (context->hasFocus() && isCurrent(*context)) setFocus(*context, true);
                                           }));
  watchers_.push_back(instance_.watchEvent(fcitx::EventType::InputContextSurroundingTextUpdated,
                                           fcitx::EventWatcherPhase::Default, [this](fcitx::Event& event) {
                                             auto* context = static_cast<fcitx::InputContextEvent&>(event).inputContext();
                                             if (isCurrent(*context)) surroundingTextChanged(*context);
                                           }));
}

DotaruAddon::~DotaruAddon() {
  watchers_.clear();
  bus_.detachEventLoop();
}

ContextState& DotaruAddon::state(fcitx::InputContext& context) { return *context.propertyFor(&states_); }

bool DotaruAddon::isCurrent(fcitx::InputContext& context) { return instance_.inputMethodEngine(&context) == this; }

void DotaruAddon::keyEvent(const fcitx::InputMethodEntry&, fcitx::KeyEvent& event) {
  auto& context = *event.inputContext();
  const fcitx::Key raw = event.rawKey();
  const ContextKeys::Key key{keyPress(raw), shortcutPress(raw), static_cast<unsigned>(raw.code()), event.isRelease()};
  // GTK 3 over the D-Bus frontend applies a key let through at once, and deletions, commits and
  // forwarded keys only when it next runs its loop: with keys coming fast, a Return let through
  // landed before the word committed for the keys before it.
  const ContextKeys::Client client{serves(context), isSecret(context), true};
  const auto outcome = state(context).keys().key(key, client, settings_.current(), tray_.correcting());
  carryOut(context, outcome.steps);
  if (outcome.forwardKey) context.forwardKey(raw, false);
  if (outcome.undoneWord) service_.correctionUndone(*outcome.undoneWord);
  if (outcome.shortcut) service_.shortcutPressed(*outcome.shortcut);
  if (!outcome.steps.passKey) event.filterAndAccept();
}

void DotaruAddon::activate(const fcitx::InputMethodEntry&, fcitx::InputContextEvent& event) {
  setFocus(*event.inputContext(), true);
}

void DotaruAddon::deactivate(const fcitx::InputMethodEntry&, fcitx::InputContextEvent& event) {
  setFocus(*event.inputContext(), false);
}

void DotaruAddon::reset(const fcitx::InputMethodEntry&, fcitx::InputContextEvent& event) {
  state(*event.inputContext()).keys().session().reset();
}

void DotaruAddon::setFocus(fcitx::InputContext& context, bool focused) {
  auto& it = state(context);
  it.keys().focusChanged();
  focused = focused && serves(context);
  if (focused) focused_ = context.watch();
  else if (focused_.get() == &context) focused_.unwatch();
  it.setFocused(focused);
}

void DotaruAddon::surroundingTextChanged(fcitx::InputContext& context) {
  const auto& text = context.surroundingText();
  if (!text.isValid()) return;
  state(context).keys().session().surroundingText(text.text(), static_cast<int>(text.cursor()));
}

// Typed as the user types: the field replaces its selection with it.
bool DotaruAddon::commitToFocused(const std::string& text) {
  auto* context = focused_.get();
  if (!context) return false;
  state(*context).keys().session().reset();
  if (!text.empty()) context->commitString(text);
  return true;
}

}  // namespace dotaru
