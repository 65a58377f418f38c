#include "frontends/ibus/DotaruEngine.h"

#include <string>

#include "frontends/core/ContextKeys.h"
#include "frontends/core/ShortcutPress.h"
#include "frontends/ibus/InputMethodService.h"
#include "frontends/ibus/SettingsWatcher.h"
#include "frontends/ibus/TrayLink.h"

namespace dotaru {
namespace {

EngineHost* host = nullptr;

struct Engine {
  IBusEngine parent;
  ContextKeys* keys;
  bool hasInputFocus;  // the client's focus
  bool focused;        // the focus as told to the tray: only clients this engine corrects
};

// The instance whose field has the focus (as told to the tray): where the tray's text goes.
Engine* focusedEngine = nullptr;

struct EngineClass {
  IBusEngineClass parent;
};

IBusEngineClass* parentClass = nullptr;

Engine* self(IBusEngine* engine) { return reinterpret_cast<Engine*>(engine); }

constexpr guint backSpaceKeycode = 14;  // the evdev code IBus forwards with BackSpace

KeyPress keyPress(guint keyval, guint state) {
  KeyPress key;
  key.keysym = keyval;
  key.command = state & (IBUS_MOD1_MASK | IBUS_MOD4_MASK | IBUS_SUPER_MASK);
  key.control = state & IBUS_CONTROL_MASK;
  key.option = state & IBUS_MOD5_MASK;
  if (const gunichar c = ibus_keyval_to_unicode(keyval)) {
    char utf8[6];
    key.characters.assign(utf8, g_unichar_to_utf8(c, utf8));
  }
  return key;
}

void carryOut(IBusEngine* engine, const InputMethodSteps& steps) {
  if (steps.deleteCount > 0 && steps.deletion == InputMethodSteps::Deletion::surroundingText) {
    ibus_engine_delete_surrounding_text(engine, -steps.deleteCount, steps.deleteCount);
  } else {
    for (int i = 0; i < steps.deleteCount; ++i) {
      ibus_engine_forward_key_event(engine, IBUS_KEY_BackSpace, backSpaceKeycode, 0);
      ibus_engine_forward_key_event(engine, IBUS_KEY_BackSpace, backSpaceKeycode, IBUS_RELEASE_MASK);
    }
  }
  if (!steps.commit.empty()) ibus_engine_commit_text(engine, ibus_text_new_from_string(steps.commit.c_str()));
}

// Secrets are never words to correct.
bool isSecret(IBusEngine* engine) {
  guint purpose = IBUS_INPUT_PURPOSE_FREE_FORM, hints = 0;
  ibus_engine_get_content_type(engine, &purpose, &hints);  // libibus 1.5.27 needs both
  return purpose == IBUS_INPUT_PURPOSE_PASSWORD || purpose == IBUS_INPUT_PURPOSE_PIN;
}

// Forwarded Backspaces are reordered against commits in XIM clients (xterm scrambled nearly every
// correction), so a client that cannot tell its surrounding text is not corrected here: its keys
// pass, the engine does not claim its focus, and on X11 the tap corrects it as any other window.
bool servesKeys(IBusEngine* engine) { return engine->client_capabilities & IBUS_CAP_SURROUNDING_TEXT; }

ShortcutPress shortcutPress(guint keyval, guint state) {
  ShortcutPress press;
  press.keysym = keyval;
  press.control = state & IBUS_CONTROL_MASK;
  press.alt = state & IBUS_MOD1_MASK;
  press.super = state & (IBUS_MOD4_MASK | IBUS_SUPER_MASK);
  press.shift = state & IBUS_SHIFT_MASK;
  press.level3 = state & IBUS_MOD5_MASK;
  return press;
}

gboolean processKeyEvent(IBusEngine* engine, guint keyval, guint keycode, guint state) {
  const ContextKeys::Key key{keyPress(keyval, state), shortcutPress(keyval, state), keycode,
                             (state & IBUS_RELEASE_MASK) != 0};
  const ContextKeys::Client client{servesKeys(engine), isSecret(engine)};
  const auto outcome = self(engine)->keys->key(key, client, host->settings.current(), host->tray.correcting());
  carryOut(engine, outcome.steps);
  if (outcome.undoneWord) host->service.correctionUndone(*outcome.undoneWord);
  if (outcome.shortcut) host->service.shortcutPressed(*outcome.shortcut);
  return !outcome.steps.passKey;
}

void setFocus(Engine* engine, bool focused) {
  g_debug("focus %s", focused ? "in" : "out");
  engine->keys->focusChanged();
  focused = focused && servesKeys(&engine->parent);
  if (focused) focusedEngine = engine;
  else if (focusedEngine == engine) focusedEngine = nullptr;
  if (engine->focused == focused) return;
  engine->focused = focused;
  if (focused) host->service.focusIn();
  else host->service.focusOut();
}

void focusIn(IBusEngine* engine) {
  self(engine)->hasInputFocus = true;
  setFocus(self(engine), true);
}
void focusOut(IBusEngine* engine) {
  self(engine)->hasInputFocus = false;
  setFocus(self(engine), false);
}
// Clients may say what they can do after taking the focus.
void setCapabilities(IBusEngine* engine, guint capabilities) {
  engine->client_capabilities = capabilities;
  if (self(engine)->hasInputFocus) setFocus(self(engine), true);
}
void reset(IBusEngine* engine) {
  g_debug("reset");
  self(engine)->keys->session().reset();
}

void enable(IBusEngine* engine) {
  // Tells the input context that this engine reads the surrounding text.
  ibus_engine_get_surrounding_text(engine, nullptr, nullptr, nullptr);
}

void disable(IBusEngine* engine) { focusOut(engine); }

void setSurroundingText(IBusEngine* engine, IBusText* text, guint cursor, guint anchor) {
  parentClass->set_surrounding_text(engine, text, cursor, anchor);  // keeps it for get_surrounding_text
  g_debug("caret %u", cursor);
  self(engine)->keys->session().surroundingText(ibus_text_get_text(text), static_cast<int>(cursor));
}

void dispose(GObject* object) {
  auto* engine = reinterpret_cast<Engine*>(object);
  if (engine->keys) {
    setFocus(engine, false);
    delete engine->keys;
    engine->keys = nullptr;
  }
  G_OBJECT_CLASS(parentClass)->dispose(object);
}

void initInstance(GTypeInstance* instance, gpointer) {
  auto* engine = reinterpret_cast<Engine*>(instance);
  engine->keys = new ContextKeys;
  engine->hasInputFocus = false;
  engine->focused = false;
}

// Typed as the user types: the field replaces its selection with it.
bool commitToFocused(const std::string& text) {
  if (!focusedEngine) return false;
  focusedEngine->keys->session().reset();
  if (!text.empty()) ibus_engine_commit_text(&focusedEngine->parent, ibus_text_new_from_string(text.c_str()));
  return true;
}

void initClass(gpointer klass, gpointer) {
  parentClass = IBUS_ENGINE_CLASS(g_type_class_peek_parent(klass));
  auto* engineClass = IBUS_ENGINE_CLASS(klass);
  engineClass->process_key_event = processKeyEvent;
  engineClass->focus_in = focusIn;
  engineClass->focus_out = focusOut;
  engineClass->reset = reset;
  engineClass->enable = enable;
  engineClass->disable = disable;
  engineClass->set_surrounding_text = setSurroundingText;
  engineClass->set_capabilities = setCapabilities;
  G_OBJECT_CLASS(klass)->dispose = dispose;
}

}  // namespace

GType DotaruEngine::type(EngineHost& engineHost) {
  host = &engineHost;
  host->service.onCommit(commitToFocused);
  static const GType registered = g_type_register_static_simple(
      IBUS_TYPE_ENGINE, "DotaruEngine", sizeof(EngineClass), initClass, sizeof(Engine), initInstance, GTypeFlags{});
  return registered;
}

}  // namespace dotaru
