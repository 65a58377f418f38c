#include "Dotaru/platform/x11/X11KeyInjector.h"

#include <cstdio>

#include "DotaruCore/Text.h"
#include "Dotaru/platform/x11/X11Connection.h"
#include "Dotaru/platform/x11/X11Keymap.h"
#include "Dotaru/platform/x11/X11VirtualKeys.h"

#include <xkbcommon/xkbcommon.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace dotaru {
namespace {

constexpr char32_t kTurkishLetters[] = U"çÇğĞıİöÖşŞüÜ";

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

// Nothing on the way from the finishing key to the last posted key may change the keymap.
void X11KeyInjector::bindAheadOfTime() {
  for (char32_t letter : kTurkishLetters) {
    if (!letter) break;
    auto keysym = xkb_utf32_to_keysym(letter);
    if (!table_.find(keysym)) table_.stage(keysym, true);
  }
  // The keys that finish words and undo corrections, typed again while the user holds them.
  for (std::uint32_t keysym : {XK_space, XK_BackSpace})
    if (!table_.alias(keysym)) table_.stage(keysym, true, true);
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
  auto* display = connection_.display();
  if (!display || strokes.empty()) return;
  // Keycodes chosen under the keymap of before a change would type something else.
  connection_.keymap().refresh();
  // Lifted, never pressed again afterwards: the user may have let go meanwhile, and a modifier
  // pressed by us would stay down.
  for (auto keycode : heldModifiers()) press(keycode, false);
  for (auto& stroke : strokes) {
    switch (stroke.kind) {
      case KeyStroke::Kind::backspace:
        typeKeysym(XK_BackSpace, {});
        break;
      case KeyStroke::Kind::character:
        typeText(stroke.character);
        break;
      case KeyStroke::Kind::key:
        if (!stroke.key.characters.empty())
          typeText(stroke.key.characters);
        else if (auto keysym = X11VirtualKeys::toKeysym(stroke.key.keyCode))
          typeKeysym(keysym, {});
        break;
      case KeyStroke::Kind::copy:
        if (auto control = table_.find(XK_Control_L); control && table_.find(XK_c)) {
          press(control->keycode, true);
          typeKeysym(XK_c, "c");
          press(control->keycode, false);
        }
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
  auto key = table_.find(keysym);
  if (!key) return table_.bind(keysym, false);
  if (!held_.isDown(key->keycode)) return key;
  if (auto alias = table_.alias(keysym)) return alias;
  return table_.bind(keysym, false, true);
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

void X11KeyInjector::tap(std::uint8_t keycode, std::string characters) {
  press(keycode, true, std::move(characters));
  press(keycode, false);
}

void X11KeyInjector::press(std::uint8_t keycode, bool down, std::string characters) {
  XTestFakeKeyEvent(connection_.display(), keycode, down ? True : False, CurrentTime);
  echoes_.expect(keycode, down, std::move(characters));
}

}  // namespace dotaru
