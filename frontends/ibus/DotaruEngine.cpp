#include "frontends/ibus/DotaruEngine.h"

#include <string>

#include "frontends/core/ClientName.h"
#include "frontends/core/InputMethodCore.h"
#include "frontends/ibus/IBusClientEdits.h"

namespace dotaru {
namespace {

InputMethodCore* core = nullptr;

struct Engine {
  IBusEngine parent;
  ContextKeys* keys;
  bool hasInputFocus;  // the client's focus
  bool textNotAsked;   // the client's text not asked for since it took the focus
  bool asksClient;     // the client with the focus is asked for its text (ClientName)
};

struct EngineClass {
  IBusEngineClass parent;
};

IBusEngineClass* parentClass = nullptr;

Engine* self(IBusEngine* engine) { return reinterpret_cast<Engine*>(engine); }

KeyFacts keyFacts(guint keyval, guint keycode, guint state) {
  KeyFacts key;
  key.keysym = keyval;
  key.keycode = keycode;
  key.release = state & IBUS_RELEASE_MASK;
  key.shift = state & IBUS_SHIFT_MASK;
  key.control = state & IBUS_CONTROL_MASK;
  key.alt = state & IBUS_MOD1_MASK;
  key.super = state & (IBUS_MOD4_MASK | IBUS_SUPER_MASK);
  key.level3 = state & IBUS_MOD5_MASK;
  if (const gunichar c = ibus_keyval_to_unicode(keyval)) {
    char utf8[6];
    key.characters.assign(utf8, g_unichar_to_utf8(c, utf8));
  }
  return key;
}

// Forwarded Backspaces are reordered against commits in XIM clients (xterm scrambled nearly every
// correction), so a client that cannot tell its surrounding text is not corrected here: its keys
// pass, the engine does not claim its focus, and on X11 the tap corrects it as any other window.
ContextKeys::Client client(IBusEngine* engine) {
  guint purpose = IBUS_INPUT_PURPOSE_FREE_FORM, hints = 0;
  ibus_engine_get_content_type(engine, &purpose, &hints);  // libibus 1.5.27 needs both
  ContextKeys::Client client;
  client.surroundingText = engine->client_capabilities & IBUS_CAP_SURROUNDING_TEXT;
  client.secret = purpose == IBUS_INPUT_PURPOSE_PASSWORD || purpose == IBUS_INPUT_PURPOSE_PIN;
  return client;
}

// Asked at the first key after the focus: asked only when enabled, no client on X11 ever
// reported its text, and one that cannot tell it kept the capability (see ClientName).
void askForText(IBusEngine* engine) {
  if (!self(engine)->textNotAsked) return;
  self(engine)->textNotAsked = false;
  if (self(engine)->asksClient) ibus_engine_get_surrounding_text(engine, nullptr, nullptr, nullptr);
}

gboolean processKeyEvent(IBusEngine* engine, guint keyval, guint keycode, guint state) {
  askForText(engine);
  IBusClientEdits edits(engine, keyval, keycode, state);
  return core->key(*self(engine)->keys, keyFacts(keyval, keycode, state), client(engine), edits);
}

void setFocus(Engine* engine, bool focused) {
  g_debug("focus %s", focused ? "in" : "out");
  IBusEngine* parent = &engine->parent;
  core->setFocus(*engine->keys, focused, client(parent).surroundingText, [parent](const std::string& text) {
    ibus_engine_commit_text(parent, ibus_text_new_from_string(text.c_str()));
  });
}

void focusIn(IBusEngine* engine) {
  self(engine)->hasInputFocus = true;
  self(engine)->textNotAsked = true;
  setFocus(self(engine), true);
}
// With the focus ids, ibus-daemon says which client takes the focus, and sends these instead of
// focus in and out.
void focusInId(IBusEngine* engine, const gchar*, const gchar* client) {
  self(engine)->asksClient = client && ClientName::asksForText(client);
  focusIn(engine);
}
void focusOut(IBusEngine* engine) {
  self(engine)->hasInputFocus = false;
  setFocus(self(engine), false);
}
void focusOutId(IBusEngine* engine, const gchar*) { focusOut(engine); }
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
    core->forget(*engine->keys);
    delete engine->keys;
    engine->keys = nullptr;
  }
  G_OBJECT_CLASS(parentClass)->dispose(object);
}

void initInstance(GTypeInstance* instance, gpointer) {
  auto* engine = reinterpret_cast<Engine*>(instance);
  engine->keys = new ContextKeys;
  engine->hasInputFocus = false;
  engine->textNotAsked = false;
  engine->asksClient = false;
}

void initClass(gpointer klass, gpointer) {
  parentClass = IBUS_ENGINE_CLASS(g_type_class_peek_parent(klass));
  auto* engineClass = IBUS_ENGINE_CLASS(klass);
  engineClass->process_key_event = processKeyEvent;
  engineClass->focus_in = focusIn;
  engineClass->focus_in_id = focusInId;
  engineClass->focus_out_id = focusOutId;
  engineClass->focus_out = focusOut;
  engineClass->reset = reset;
  engineClass->enable = enable;
  engineClass->disable = disable;
  engineClass->set_surrounding_text = setSurroundingText;
  engineClass->set_capabilities = setCapabilities;
  G_OBJECT_CLASS(klass)->dispose = dispose;
}

// With has-focus-id, ibus-daemon says which client takes the focus (focusInId).
IBusEngine* createEngine(IBusFactory* factory, const gchar* name, gpointer type) {
  static unsigned made = 0;
  gchar* path = g_strdup_printf("/org/freedesktop/IBus/Engine/Dotaru/%u", ++made);
  auto* engine = IBUS_ENGINE(g_object_new(static_cast<GType>(reinterpret_cast<gsize>(type)), "engine-name", name,
                                          "object-path", path, "connection",
                                          ibus_service_get_connection(IBUS_SERVICE(factory)), "has-focus-id", TRUE,
                                          nullptr));
  g_free(path);
  return engine;
}

}  // namespace

void DotaruEngine::makeEnginesWith(IBusFactory* factory, GType type) {
  g_signal_connect(factory, "create-engine", G_CALLBACK(createEngine),
                   reinterpret_cast<gpointer>(static_cast<gsize>(type)));
}

GType DotaruEngine::type(InputMethodCore& engineCore) {
  core = &engineCore;
  static const GType registered = g_type_register_static_simple(
      IBUS_TYPE_ENGINE, "DotaruEngine", sizeof(EngineClass), initClass, sizeof(Engine), initInstance, GTypeFlags{});
  return registered;
}

}  // namespace dotaru
