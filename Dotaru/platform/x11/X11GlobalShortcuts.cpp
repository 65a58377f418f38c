/*
 * Turns named key combinations into key grabs on the root window and calls their handlers on press
 * and release. define() and setCombination() put a combination in its entry of shortcuts_ and grab
 * it; key events then reach handle(), which finds the entry by keycode. A keymap change leads to
 * regrabAll(), since a key may have moved to another keycode. An entry's keycode is 0 when no grab
 * is held, and handle() and ungrab() rely on that.
 */
#include "Dotaru/platform/x11/X11GlobalShortcuts.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "DotaruCore/KeyValueStore.h"
#include "Dotaru/platform/x11/X11Connection.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace dotaru {
namespace {

using json = nlohmann::json;

// The grab requests of one registration fail with BadAccess when another client holds the key.
bool grabRefused = false;
// An Xlib error handler takes no user data, so the outcome goes through grabRefused. Errors other
// than BadAccess are dropped here.
int noteGrabError(Display*, XErrorEvent* error) {
  if (error->error_code == BadAccess) grabRefused = true;
  return 0;
}

std::string encode(const std::optional<KeyCombination>& combination) {
  if (!combination) return json{{"cleared", true}}.dump();
  return json{{"key", combination->key}, {"control", combination->control}, {"alt", combination->alt},
              {"super", combination->super}, {"shift", combination->shift}}
      .dump();
}

// Nothing when the stored value is missing or unreadable (the default applies).
std::optional<std::optional<KeyCombination>> decode(const std::optional<std::string>& data) {
  if (!data) return std::nullopt;
  auto value = json::parse(*data, nullptr, false);
  if (!value.is_object()) return std::nullopt;
  // The outer optional is set and the inner one empty, so in define() a cleared shortcut stays
  // cleared instead of getting the default back.
  if (value.value("cleared", false)) return std::optional<KeyCombination>{};
  if (!value.contains("key") || !value["key"].is_string()) return std::nullopt;
  KeyCombination combination{value["key"].get<std::string>(), value.value("control", false),
                             value.value("alt", false), value.value("super", false),
                             value.value("shift", false)};
  return std::optional<KeyCombination>{combination};
}

// A MappingPointer notice concerns mouse buttons and moves no key. XKB events share one event
// code, so their kind is read from xkb_type.
bool isKeymapChange(const XEvent& event, int xkbBase) {
  if (event.type == MappingNotify) return event.xmapping.request != MappingPointer;
  if (xkbBase < 0 || event.type != xkbBase) return false;
  return reinterpret_cast<const XkbAnyEvent&>(event).xkb_type == XkbNewKeyboardNotify;
}

}  // namespace

X11GlobalShortcuts::X11GlobalShortcuts(X11Connection& connection, KeyValueStore& store)
    : connection_(connection), store_(store) {
  auto* display = connection_.display();
  if (!display) return;
  XkbSetDetectableAutoRepeat(display, True, nullptr);  // a held shortcut gives one key-down
  connection_.subscribe([this](const XEvent& event) {
    if (event.type == KeyPress || event.type == KeyRelease)
      handle(event.type, event.xkey.keycode, event.xkey.state);
    else if (isKeymapChange(event, connection_.xkbEventBase()))
      regrabAll();
  });
}

X11GlobalShortcuts::~X11GlobalShortcuts() {
  for (auto& [name, shortcut] : shortcuts_) ungrab(shortcut);
  if (auto* display = connection_.display()) XFlush(display);
}

void X11GlobalShortcuts::define(const std::string& name, const std::optional<KeyCombination>& defaultCombination) {
  auto& shortcut = shortcuts_[name];
  ungrab(shortcut);
  shortcut.combination = decode(store_.data(storeKey(name))).value_or(defaultCombination);
  grab(shortcut);
}

// Works before define() too: the entry is created without a combination, and define() keeps its
// handlers.
void X11GlobalShortcuts::onEvent(const std::string& name, Handler handler) {
  shortcuts_[name].handlers.push_back(std::move(handler));
}

std::optional<KeyCombination> X11GlobalShortcuts::combination(const std::string& name) const {
  auto it = shortcuts_.find(name);
  return it == shortcuts_.end() ? std::nullopt : it->second.combination;
}

void X11GlobalShortcuts::setCombination(const std::string& name, const std::optional<KeyCombination>& combination) {
  auto& shortcut = shortcuts_[name];
  ungrab(shortcut);
  shortcut.combination = combination;
  // Stored before the grab is tried, so a combination that another client holds is still
  // remembered; isUnavailable() then reports it.
  store_.setData(storeKey(name), encode(combination));
  grab(shortcut);
}

bool X11GlobalShortcuts::isUnavailable(const std::string& name) const {
  auto it = shortcuts_.find(name);
  return it != shortcuts_.end() && it->second.unavailable;
}

std::string X11GlobalShortcuts::displayText(const KeyCombination& combination) const {
  std::string text;
  if (combination.control) text += "Ctrl+";
  if (combination.shift) text += "Shift+";
  if (combination.alt) text += "Alt+";
  if (combination.super) text += "Super+";
  // Only the first letter is raised: control and alt with "t" give Ctrl+Alt+T, "space" gives
  // Space, and "F5" stays as it is.
  auto key = combination.key;
  if (key.size() == 1) key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  else if (!key.empty() && std::islower(static_cast<unsigned char>(key[0]))) key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  return text + key;
}

// X matches a grab's modifiers exactly, so each lock state needs its own grab. When no modifier
// carries Num Lock, numLock is 0 and the list merely repeats itself.
std::vector<unsigned int> X11GlobalShortcuts::lockVariants() const {
  auto* display = connection_.display();
  unsigned int numLock = XkbKeysymToModifiers(display, XK_Num_Lock);
  return {0, LockMask, numLock, LockMask | numLock};
}

void X11GlobalShortcuts::grab(Shortcut& shortcut) {
  shortcut.unavailable = false;
  auto* display = connection_.display();
  if (!display || !shortcut.combination) return;
  auto& combination = *shortcut.combination;
  KeySym keysym = XStringToKeysym(combination.key.c_str());
  KeyCode keycode = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
  if (!keycode) {
    shortcut.unavailable = true;
    return;
  }
  unsigned int modifiers = (combination.control ? ControlMask : 0) | (combination.shift ? ShiftMask : 0) |
                           (combination.alt ? XkbKeysymToModifiers(display, XK_Alt_L) : 0) |
                           (combination.super ? XkbKeysymToModifiers(display, XK_Super_L) : 0);
  // Errors arrive asynchronously: this round trip lets those of earlier requests reach the usual
  // handler before ours is installed.
  XSync(display, False);
  grabRefused = false;
  auto previous = XSetErrorHandler(noteGrabError);
  for (auto lock : lockVariants())
    XGrabKey(display, keycode, modifiers | lock, connection_.root(), False, GrabModeAsync, GrabModeAsync);
  // Waits for the server's verdict on the grabs while noteGrabError is still in place.
  XSync(display, False);
  XSetErrorHandler(previous);
  // Set before the refusal check, because ungrab() needs both to undo the grabs that succeeded.
  shortcut.keycode = keycode;
  shortcut.modifiers = modifiers;
  if (grabRefused) {
    shortcut.unavailable = true;
    ungrab(shortcut);  // the variants that did succeed would fire only with Caps Lock on
  }
  // XSync may have moved events from the socket into Xlib's queue, where no socket activity would
  // announce them.
  connection_.deliverQueued();
}

void X11GlobalShortcuts::ungrab(Shortcut& shortcut) {
  auto* display = connection_.display();
  if (!display || !shortcut.keycode) return;
  for (auto lock : lockVariants()) XUngrabKey(display, shortcut.keycode, shortcut.modifiers | lock, connection_.root());
  shortcut.keycode = 0;
  shortcut.down = false;
}

void X11GlobalShortcuts::regrabAll() {
  for (auto& [name, shortcut] : shortcuts_) {
    auto* display = connection_.display();
    if (!shortcut.combination) continue;
    KeySym keysym = XStringToKeysym(shortcut.combination->key.c_str());
    // With the same keycode, the grab and its pressed state stay. A keycode of 0, from a missing
    // key or a refusal, is tried again.
    if (shortcut.keycode && XKeysymToKeycode(display, keysym) == shortcut.keycode) continue;
    ungrab(shortcut);
    grab(shortcut);
  }
}

void X11GlobalShortcuts::handle(int type, unsigned int keycode, unsigned int state) {
  auto ignored = LockMask | XkbKeysymToModifiers(connection_.display(), XK_Num_Lock);
  for (auto& [name, shortcut] : shortcuts_) {
    if (!shortcut.keycode || shortcut.keycode != keycode) continue;
    // Control and Shift give modifiers 5. With Caps Lock on, the state is 7, and dropping LockMask
    // (2) leaves 5; 0xff cuts off the mouse button and layout bits above. down filters out the
    // repeated presses of a held key.
    if (type == KeyPress && (state & ~ignored & 0xff) == shortcut.modifiers && !shortcut.down) {
      shortcut.down = true;
      for (auto& handler : shortcut.handlers) handler(Phase::keyDown);
    } else if (type == KeyRelease && shortcut.down) {
      // The release counts whatever the modifiers, as the user may let go of Control before the
      // key.
      shortcut.down = false;
      for (auto& handler : shortcut.handlers) handler(Phase::keyUp);
    }
  }
}

}  // namespace dotaru
