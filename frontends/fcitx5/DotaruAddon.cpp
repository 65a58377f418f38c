#include "frontends/fcitx5/DotaruAddon.h"

#include <fcitx-utils/capabilityflags.h>
#include <fcitx-utils/key.h>
#include <fcitx-utils/log.h>
#include <fcitx/event.h>
#include <fcitx/inputcontext.h>
#include <fcitx/inputcontextmanager.h>
#include <fcitx/surroundingtext.h>

#include "DotaruCore/JsonFileStore.h"
#include "DotaruCore/ProcProcessIdentity.h"
#include "frontends/fcitx5/Fcitx5ClientEdits.h"

namespace dotaru {
namespace {

KeyFacts keyFacts(const fcitx::Key& key, bool release) {
  const auto states = key.states();
  KeyFacts facts;
  facts.keysym = key.sym();
  facts.keycode = static_cast<unsigned>(key.code());
  facts.characters = fcitx::Key::keySymToUTF8(key.sym());
  facts.release = release;
  facts.shift = states.test(fcitx::KeyState::Shift);
  facts.control = states.test(fcitx::KeyState::Ctrl);
  facts.alt = states.test(fcitx::KeyState::Alt);
  facts.super = states.testAny(fcitx::KeyStates{fcitx::KeyState::Super, fcitx::KeyState::Super2});
  facts.level3 = states.test(fcitx::KeyState::Mod5);
  return facts;
}

// Forwarded Backspaces are reordered against commits, so only clients that tell their text
// around the caret are served: elsewhere keys pass and the tray is not told of the focus. Secrets
// are never words to correct. GTK 3 over the D-Bus frontend applies a key let through at once,
// and deletions, commits and forwarded keys only when it next runs its loop: with keys coming
// fast, a Return let through landed before the word committed for the keys before it.
ContextKeys::Client client(const fcitx::InputContext& context) {
  const auto flags = context.capabilityFlags();
  ContextKeys::Client client;
  client.surroundingText = flags.test(fcitx::CapabilityFlag::SurroundingText);
  client.secret = flags.testAny(fcitx::CapabilityFlag::PasswordOrSensitive);
  client.passedKeysOvertake = true;
  return client;
}

}  // namespace

DotaruAddon::DotaruAddon(fcitx::Instance& instance)
    : instance_(instance),
      bus_(fcitx::dbus::BusType::Session),
      trayProgram_(std::make_shared<ProcProcessIdentity>()),
      engineBus_(bus_),
      core_(
          engineBus_, [this](std::uint32_t pid) { return trayProgram_.runs(pid); }, JsonFileStore::defaultPath(),
          [](const std::string& message) { FCITX_WARN() << message; }),
      settings_(instance.eventLoop(), core_.settings()),
      states_([this](fcitx::InputContext&) { return new ContextState(core_); }) {
  bus_.attachEventLoop(&instance_.eventLoop());
  engineBus_.start(core_);
  instance_.inputContextManager().registerProperty("dotaruState", &states_);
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
  Fcitx5ClientEdits edits(context, raw);
  if (core_.key(state(context).keys(), keyFacts(raw, event.isRelease()), client(context), edits))
    event.filterAndAccept();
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
  core_.setFocus(state(context).keys(), focused, client(context).surroundingText,
                 [field = context.watch()](const std::string& text) {
                   if (auto* target = field.get()) target->commitString(text);
                 });
}

void DotaruAddon::surroundingTextChanged(fcitx::InputContext& context) {
  const auto& text = context.surroundingText();
  if (!text.isValid()) return;
  state(context).keys().session().surroundingText(text.text(), static_cast<int>(text.cursor()));
}

}  // namespace dotaru
