#include "Dotaru/platform/x11/X11KeyInjector.h"

#include <cstdio>
#include <utility>

#include "DotaruCore/KeysymKeyCodes.h"
#include "DotaruCore/Text.h"
#include "Dotaru/platform/x11/X11Connection.h"
#include "Dotaru/platform/x11/X11Keymap.h"

#include <xkbcommon/xkbcommon.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace dotaru {
namespace {

// Letter and capital on one keycode, as on a Turkish keyboard: six spare keycodes, not twelve
// (Xvfb's US map has 19). Shift reaches them as it reaches the layout's own letters.
constexpr std::pair<char32_t, char32_t> kTurkishLetters[] = {
    {U'ç', U'Ç'}, {U'ğ', U'Ğ'}, {U'ı', U'İ'}, {U'ö', U'Ö'}, {U'ş', U'Ş'}, {U'ü', U'Ü'}};

// Typed again while the user still holds them: the characters that finish a word (Return is
// never typed again), most used first, so that a keymap short of spare keycodes prepares the
// common ones. Each gets a second keycode of its own, the same keysym on both levels: whatever
// modifier the user holds, it types that character.
constexpr std::uint32_t kTypedWhileHeld[] = {XK_space,      XK_period,   XK_comma, XK_question,
                                             XK_exclam,     XK_apostrophe, XK_quotedbl, XK_colon,
                                             XK_semicolon,  XK_parenright};

// Left free for characters nobody prepared (bound on use) and for another program's scratch
// key (xdotool takes the lowest free keycode).
constexpr std::size_t kLeftSpare = 2;

std::uint32_t keysymFor(char32_t cp) {
  if (cp == U'\r' || cp == U'\n') return XK_Return;
  if (cp == U'\t') return XK_Tab;
  if (cp == U'\b') return XK_BackSpace;
  return xkb_utf32_to_keysym(cp);
}

}  // namespace

X11KeyInjector::X11KeyInjector(X11Connection& connection)
    : connection_(connection), table_(connection.display()) {
  quiet_.setSingleShot(true);
  quiet_.setInterval(kQuietMoment);
  QObject::connect(&quiet_, &QTimer::timeout, [this] { table_.releaseTemporary(); });
  heldCheck_.setSingleShot(true);
  heldCheck_.setInterval(kHeldCheck);
  QObject::connect(&heldCheck_, &QTimer::timeout, [this] { sendWaiting(); });
  connection_.keymap().onChange([this] { keymapChanged(); });
  bindAheadOfTime();
  if (auto* display = connection_.display()) XFlush(display);
}

X11KeyInjector::~X11KeyInjector() { table_.release(); }

// The bindings the change took away go out again now, not with the next correction.
void X11KeyInjector::keymapChanged() {
  table_.reload();
  bindAheadOfTime();
  if (auto* display = connection_.display()) XFlush(display);
}

// Nothing on the way from the finishing key to the last posted key may change the keymap. The
// finishing key is usually still down when its word is rewritten: pressed again on its own
// keycode it would end the user's press, and typed after the user lets go it would come after the
// user's next keys. So it goes out on a second keycode prepared here, unless the layout has two.
void X11KeyInjector::bindAheadOfTime() {
  for (auto [small, capital] : kTurkishLetters) {
    auto lower = xkb_utf32_to_keysym(small), upper = xkb_utf32_to_keysym(capital);
    bool hasLower = table_.find(lower).has_value(), hasUpper = table_.find(upper).has_value();
    if (!hasLower && !hasUpper)
      table_.stage(lower, upper, true);
    else if (!hasLower || !hasUpper)
      table_.stage(hasLower ? upper : lower, true);
  }
  // A layout that lacks one of these leaves it to a binding on use, as for any other character.
  for (auto keysym : kTypedWhileHeld)
    if (table_.keycodesFor(keysym) == 1 && table_.spareCount() > kLeftSpare) table_.stage(keysym, true);
  // One keymap change for all: every client of the display reloads its keymap after each.
  table_.commit();
}

std::vector<std::uint8_t> X11KeyInjector::heldModifiers() const {
  std::vector<std::uint8_t> held;
  auto state = held_.state() & (ShiftMask | ControlMask | Mod1Mask | Mod4Mask | Mod5Mask);
  if (!state) return held;
  for (int keycode = 8; keycode < 256; ++keycode) {
    auto code = static_cast<std::uint8_t>(keycode);
    if (held_.isDown(code) && IsModifierKey(table_.keysymAt(code))) held.push_back(code);
  }
  return held;
}

void X11KeyInjector::post(const std::vector<KeyStroke>& strokes) {
  if (!connection_.display() || strokes.empty()) return;
  if (waiting_.empty()) waitingSince_ = std::chrono::steady_clock::now();
  waiting_.push_back(strokes);
  sendWaiting();
}

// The user's keys that come meanwhile reach the application before the batch; whoever posted it
// sees them arrive before its keys, as with any key that overtakes a batch.
void X11KeyInjector::sendWaiting() {
  // Keycodes chosen under the keymap of before a change would type something else.
  connection_.keymap().refresh();
  while (!waiting_.empty()) {
    auto now = std::chrono::steady_clock::now();
    if (needsHeldKey(waiting_.front()) && now - waitingSince_ < kLongestWait) {
      heldCheck_.start();
      return;
    }
    send(waiting_.front());
    waiting_.pop_front();
    waitingSince_ = now;
  }
}

bool X11KeyInjector::heldOnly(std::uint32_t keysym) const {
  return table_.find(keysym) && !table_.find(keysym, held_);
}

bool X11KeyInjector::needsHeldKey(const std::vector<KeyStroke>& strokes) const {
  const auto textNeeds = [this](std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();)
      if (heldOnly(keysymFor(text::decodeScalar(text, pos)))) return true;
    return false;
  };
  for (const auto& stroke : strokes) {
    switch (stroke.kind) {
      case KeyStroke::Kind::backspace:
        break;  // typed on its own key, the user's press of it ended first
      case KeyStroke::Kind::character:
        if (textNeeds(stroke.character)) return true;
        break;
      case KeyStroke::Kind::key:
        if (textNeeds(stroke.key.characters)) return true;
        break;
    }
  }
  return false;
}

void X11KeyInjector::send(const std::vector<KeyStroke>& strokes) {
  auto* display = connection_.display();
  if (!display) return;
  // Lifted, never pressed again afterwards: the user may have let go meanwhile, and a modifier
  // pressed by us would stay down.
  for (auto keycode : heldModifiers()) press(keycode, false);
  for (auto& stroke : strokes) {
    switch (stroke.kind) {
      case KeyStroke::Kind::backspace:
        typeOnOwnKey(XK_BackSpace);
        break;
      case KeyStroke::Kind::character:
        typeText(stroke.character);
        break;
      case KeyStroke::Kind::key:
        if (!stroke.key.characters.empty())
          typeText(stroke.key.characters);
        else if (auto keysym = KeysymKeyCodes::toKeysym(stroke.key.keyCode))
          typeKeysym(keysym, {});
        break;
    }
  }
  XFlush(display);
  if (table_.hasTemporary()) quiet_.start();
}

void X11KeyInjector::typeText(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    auto start = pos;
    auto keysym = keysymFor(text::decodeScalar(text, pos));
    typeKeysym(keysym, std::string(text.substr(start, pos - start)));
  }
}

std::optional<X11KeysymTable::Key> X11KeyInjector::keyFor(std::uint32_t keysym) {
  if (auto key = table_.find(keysym, held_)) return key;
  // The layout lacks it, or the user holds every key for it: a keymap change, on this path only
  // for what bindAheadOfTime could not prepare.
  return table_.bind(keysym, false);
}

void X11KeyInjector::typeKeysym(std::uint32_t keysym, std::string characters) {
  auto key = keyFor(keysym);
  if (!key) {
    std::fprintf(stderr, "dotaru: no keycode left to type keysym 0x%x\n", keysym);
    return;
  }
  auto shift = key->shift ? table_.find(XK_Shift_L) : std::nullopt;
  if (shift) press(shift->keycode, true);
  tap(key->keycode, std::move(characters));
  if (shift) press(shift->keycode, false);
}

// Browsers act on Backspace by the key, not the keysym: on a spare keycode they ignore it. The
// user's own press of that key (the Backspace that asked for an undo) is ended first; the server
// then drops the user's later release of a key already up.
void X11KeyInjector::typeOnOwnKey(std::uint32_t keysym) {
  auto key = table_.find(keysym);
  if (!key || key->shift) return typeKeysym(keysym, {});
  if (held_.isDown(key->keycode)) {
    press(key->keycode, false);
    held_.note(key->keycode, false, held_.state());
  }
  tap(key->keycode);
}

void X11KeyInjector::tap(std::uint8_t keycode, std::string characters) {
  press(keycode, true, std::move(characters), OwnKeyEchoes::Kind::typing);
  press(keycode, false);
}

void X11KeyInjector::press(std::uint8_t keycode, bool down, std::string characters, OwnKeyEchoes::Kind kind) {
  XTestFakeKeyEvent(connection_.display(), keycode, down ? True : False, CurrentTime);
  echoes_.expect(keycode, down, std::move(characters), kind, OwnKeyEchoes::Clock::now(), held_.isDown(keycode));
}

}  // namespace dotaru
