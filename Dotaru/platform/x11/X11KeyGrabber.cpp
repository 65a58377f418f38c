/*
 * Grabs key combinations on request, without names or storage, and tells the handlers which
 * combination went down or up. grab() and release() edit grabs_, grabKey() and ungrabKey() talk to
 * the server, and handle() matches key events against the list. An entry whose grab failed stays
 * with keycode 0, so that a later keymap change can try it again.
 */
#include "Dotaru/platform/x11/X11KeyGrabber.h"

#include <algorithm>
#include <optional>

#include "Dotaru/platform/x11/X11Connection.h"
#include "Dotaru/platform/x11/X11Keymap.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace dotaru {
namespace {

// The grab requests of one registration fail with BadAccess when another client holds the key.
bool grabRefused = false;
int noteGrabError(Display*, XErrorEvent* error) {
  if (error->error_code == BadAccess) grabRefused = true;
  return 0;
}

}  // namespace

X11KeyGrabber::X11KeyGrabber(X11Connection& connection) : connection_(connection) {
  auto* display = connection_.display();
  if (!display) return;
  XkbSetDetectableAutoRepeat(display, True, nullptr);  // a held shortcut gives one key-down
  connection_.subscribe([this](const XEvent& event) {
    if (event.type == KeyPress || event.type == KeyRelease) handle(event.type, event.xkey.keycode, event.xkey.state);
  });
  // The keymap calls back after it was read again, so regrabAll() looks up current keycodes.
  connection_.keymap().onChange([this] { regrabAll(); });
}

X11KeyGrabber::~X11KeyGrabber() {
  for (auto& grab : grabs_) ungrabKey(grab);
  if (auto* display = connection_.display()) XFlush(display);
}

// A repeated call reuses the entry and grabs afresh; false means no such key, a refusal or no
// display.
bool X11KeyGrabber::grab(const KeyCombination& combination) {
  Grab* grab = find(combination);
  if (!grab) grab = &grabs_.emplace_back(Grab{combination});
  ungrabKey(*grab);
  return grabKey(*grab);
}

void X11KeyGrabber::release(const KeyCombination& combination) {
  Grab* grab = find(combination);
  if (!grab) return;
  ungrabKey(*grab);
  // find() points into the vector's storage, so the difference is the entry's index.
  grabs_.erase(grabs_.begin() + (grab - grabs_.data()));
}

bool X11KeyGrabber::isGrabbed(const KeyCombination& combination) const {
  return std::any_of(grabs_.begin(), grabs_.end(),
                     [&](const Grab& grab) { return grab.combination == combination && grab.keycode; });
}

X11KeyGrabber::Grab* X11KeyGrabber::find(const KeyCombination& combination) {
  auto it = std::find_if(grabs_.begin(), grabs_.end(), [&](const Grab& grab) { return grab.combination == combination; });
  return it == grabs_.end() ? nullptr : &*it;
}

// Grabs match modifiers exactly; without these variants a lock key left on would silence the
// combination.
std::vector<unsigned int> X11KeyGrabber::lockVariants() const {
  auto* display = connection_.display();
  unsigned int numLock = XkbKeysymToModifiers(display, XK_Num_Lock);
  return {0, LockMask, numLock, LockMask | numLock};
}

bool X11KeyGrabber::grabKey(Grab& grab) {
  auto* display = connection_.display();
  if (!display) return false;
  auto& combination = grab.combination;
  KeySym keysym = XStringToKeysym(combination.key.c_str());
  KeyCode keycode = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
  if (!keycode) return false;
  unsigned int modifiers = (combination.control ? ControlMask : 0) | (combination.shift ? ShiftMask : 0) |
                           (combination.alt ? XkbKeysymToModifiers(display, XK_Alt_L) : 0) |
                           (combination.super ? XkbKeysymToModifiers(display, XK_Super_L) : 0);
  // Brings in older errors first, so that they cannot set grabRefused.
  XSync(display, False);
  grabRefused = false;
  auto previous = XSetErrorHandler(noteGrabError);
  for (auto lock : lockVariants())
    XGrabKey(display, keycode, modifiers | lock, connection_.root(), False, GrabModeAsync, GrabModeAsync);
  // Without this wait a BadAccess could arrive after the previous handler is back, and the grab
  // would pass as held.
  XSync(display, False);
  XSetErrorHandler(previous);
  grab.keycode = keycode;
  grab.modifiers = modifiers;
  if (grabRefused) ungrabKey(grab);  // the variants that did succeed would fire only with Caps Lock on
  connection_.deliverQueued();
  return grab.keycode != 0;
}

void X11KeyGrabber::ungrabKey(Grab& grab) {
  auto* display = connection_.display();
  if (!display || !grab.keycode) return;
  for (auto lock : lockVariants()) XUngrabKey(display, grab.keycode, grab.modifiers | lock, connection_.root());
  grab.keycode = 0;
  grab.down = false;
}

void X11KeyGrabber::regrabAll() {
  auto* display = connection_.display();
  for (auto& grab : grabs_) {
    KeySym keysym = XStringToKeysym(grab.combination.key.c_str());
    // An unmoved key keeps its grab, and with it the record of being down.
    if (grab.keycode && XKeysymToKeycode(display, keysym) == grab.keycode) continue;
    ungrabKey(grab);
    grabKey(grab);
  }
}

void X11KeyGrabber::handle(int type, unsigned int keycode, unsigned int state) {
  auto ignored = LockMask | XkbKeysymToModifiers(connection_.display(), XK_Num_Lock);
  for (auto& grab : grabs_) {
    if (!grab.keycode || grab.keycode != keycode) continue;
    std::optional<Phase> phase;
    // For Control alone, state 0x114 (Control, Num Lock as Mod2, left button) gives 0x04 once the
    // lock bits and those above 0xff are removed.
    if (type == KeyPress && (state & ~ignored & 0xff) == grab.modifiers && !grab.down) {
      grab.down = true;
      phase = Phase::keyDown;
    } else if (type == KeyRelease && grab.down) {
      // Modifiers are not compared on release: they may have gone up first.
      grab.down = false;
      phase = Phase::keyUp;
    }
    // Another combination may share the keycode, so the search goes on.
    if (!phase) continue;
    const auto combination = grab.combination;  // a handler may release it
    const auto handlers = handlers_;
    for (const auto& handler : handlers) handler(combination, *phase);
    // A handler may have changed grabs_ under the loop, so it is not resumed.
    return;
  }
}

}  // namespace dotaru
