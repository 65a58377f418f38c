#include "Dotaru/platform/x11/X11KeyboardListener.h"

#include <cstdio>
#include <cstdlib>

#include <QSocketNotifier>

#include "Dotaru/platform/x11/HeldKeys.h"
#include "Dotaru/platform/x11/OwnKeyEchoes.h"
#include "Dotaru/platform/x11/X11Connection.h"
#include "Dotaru/platform/x11/X11Keymap.h"
#include "Dotaru/platform/x11/X11Properties.h"
#include "DotaruCore/KeysymKeyCodes.h"

#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <X11/extensions/record.h>
#include <X11/keysym.h>

namespace dotaru {
namespace {

const char* composeLocale() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return value;
  return "C";
}

bool isWheel(std::uint8_t button) { return button >= 4 && button <= 7; }

}  // namespace

X11KeyboardListener::X11KeyboardListener(X11Connection& connection, OwnKeyEchoes& echoes, HeldKeys& held)
    : connection_(connection), echoes_(echoes), held_(held) {}

X11KeyboardListener::~X11KeyboardListener() {
  notifier_.reset();
  auto* display = connection_.display();
  if (context_ && display) {
    XRecordDisableContext(display, context_);
    XSync(display, False);
    XRecordProcessReplies(data_);
    XRecordFreeContext(display, context_);
  }
  if (data_) XCloseDisplay(data_);
}

// Called by Xlib inside XRecordProcessReplies; events are handled once it returns.
struct X11RecordInterceptor {
  static void intercept(char* closure, XRecordInterceptData* data) {
    auto* self = reinterpret_cast<X11KeyboardListener*>(closure);
    if (data->category == XRecordFromServer && data->data_len * 4 >= sizeof(xEvent)) {
      auto* event = reinterpret_cast<const xEvent*>(data->data);
      int type = event->u.u.type & 0x7f;
      if (type == FocusIn || type == FocusOut)
        self->batch_.push_back({type, event->u.u.detail, event->u.focus.mode, event->u.focus.window});
      else
        self->batch_.push_back({type, event->u.u.detail, event->u.keyButtonPointer.state});
    }
    XRecordFreeData(data);
  }
};

bool X11KeyboardListener::install(Handler handler) {
  auto* display = connection_.display();
  if (context_) return true;
  if (!display) return false;
  int major = 0, minor = 0;
  if (!XRecordQueryVersion(display, &major, &minor)) return false;

  auto& keymap = connection_.keymap();
  if (!keymap.state(0)) return false;
  XkbPtr<xkb_compose_table> table{
      xkb_compose_table_new_from_locale(keymap.context(), composeLocale(), XKB_COMPOSE_COMPILE_NO_FLAGS)};
  if (table) compose_.reset(xkb_compose_state_new(table.get(), XKB_COMPOSE_STATE_NO_FLAGS));
  loadModifierMasks();

  data_ = XOpenDisplay(DisplayString(display));
  if (!data_) return false;
  XRecordRange* range = XRecordAllocRange();
  range->device_events.first = KeyPress;
  range->device_events.last = ButtonPress;
  // Where keys go: focus changes, also those of keyboard grabs (launchers), without asking.
  range->delivered_events.first = FocusIn;
  range->delivered_events.last = FocusOut;
  XRecordClientSpec clients = XRecordAllClients;
  context_ = XRecordCreateContext(display, 0, &clients, 1, &range, 1);
  XFree(range);
  XSync(display, False);
  if (!context_ || !XRecordEnableContextAsync(data_, context_, X11RecordInterceptor::intercept, reinterpret_cast<char*>(this))) {
    std::fprintf(stderr, "dotaru: the X server refused a RECORD context\n");
    return false;
  }
  XFlush(data_);

  handler_ = std::move(handler);
  connection_.selectRootInput(PropertyChangeMask);
  activeWindow_ = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  keymap.onChange([this] { keymapChanged(); });
  connection_.subscribe([this](const XEvent& event) {
    // Window IDs come back with new processes: forget them when the active window changes.
    // An Ungrab that was never reported must not leave every key counted as a launcher's.
    if (event.type == PropertyNotify && event.xproperty.atom == activeWindow_) {
      pids_.clear();
      focus_ = 0;
      grabbed_ = false;
    }
  });
  notifier_ = std::make_unique<QSocketNotifier>(ConnectionNumber(data_), QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readRecords(); });
  return true;
}

void X11KeyboardListener::readRecords() {
  receivedAt_ = std::chrono::steady_clock::now();
  XRecordProcessReplies(data_);
  if (batch_.empty()) return;
  // A keymap change (xdotool's scratch keys) reaches the other connection before its key.
  connection_.deliverPending();
  while (auto event = next()) handler_(*event);
}

// Everything the server has recorded by now, also what arrived while the current key was handled.
std::vector<KeyEvent> X11KeyboardListener::takeRecorded() {
  if (!data_) return {};
  XRecordProcessReplies(data_);
  connection_.deliverPending();
  std::vector<KeyEvent> events;
  while (auto event = next()) events.push_back(*event);
  return events;
}

std::optional<KeyEvent> X11KeyboardListener::next() {
  while (ready_.empty() && !batch_.empty()) {
    Raw raw = batch_.front();
    batch_.pop_front();
    if (auto event = translate(raw)) ready_.push_back(std::move(*event));
  }
  if (ready_.empty()) return std::nullopt;
  KeyEvent event = std::move(ready_.front());
  ready_.pop_front();
  return event;
}

std::optional<KeyEvent> X11KeyboardListener::translate(const Raw& raw) {
  if (raw.type == FocusIn || raw.type == FocusOut) {
    focusChanged(raw);
    return std::nullopt;
  }
  if (raw.type == ButtonPress) {
    if (isWheel(raw.detail)) return std::nullopt;
    KeyEvent click;
    click.type = KeyEvent::Type::mouseDown;
    return click;
  }
  bool press = raw.type == KeyPress;
  auto own = echoes_.match(raw.detail, press);
  if (!own) held_.note(raw.detail, press, raw.state);
  if (!own && press) echoes_.pressedByAnother(raw.detail);
  // Read again first if the keymap changed: the key may have just been rebound (xdotool).
  auto* state = connection_.keymap().state(raw.state);
  if (!state) return std::nullopt;
  for (auto& lost : echoes_.takeLost()) ready_.push_back(lostKey(state, lost.keycode, std::move(lost.characters)));
  if (!press) return std::nullopt;
  auto keysym = xkb_state_key_get_one_sym(state, raw.detail);
  if (IsModifierKey(keysym) || keysym == XK_Caps_Lock)
    return std::nullopt;

  KeyEvent event;
  event.keyCode = KeysymKeyCodes::fromKeysym(keysym);
  event.control = raw.state & ControlMask;
  event.command = raw.state & commandMask_;
  event.option = raw.state & optionMask_;
  event.ownEvent = own.has_value();
  // Own keys may sit on a spare keycode rebound since: what was typed is what was posted.
  event.characters = own && !own->empty() ? *own : own ? produceWithoutCompose(state, raw.detail)
                                                         : produce(state, raw.detail, keysym);
  event.targetPid = focusedPid();
  event.toGrabbingClient = grabbed_;
  return event;
}

// One of our keys the server dropped, told to the handler before the key that showed it.
KeyEvent X11KeyboardListener::lostKey(xkb_state* state, std::uint8_t keycode, std::string characters) {
  KeyEvent event;
  event.keyCode = KeysymKeyCodes::fromKeysym(xkb_state_key_get_one_sym(state, keycode));
  event.characters = characters.empty() ? produceWithoutCompose(state, keycode) : std::move(characters);
  event.ownEvent = event.neverDelivered = true;
  return event;
}

std::string X11KeyboardListener::produceWithoutCompose(xkb_state* state, std::uint8_t keycode) {
  char text[64] = {};
  xkb_state_key_get_utf8(state, keycode, text, sizeof text);
  return text;
}

std::string X11KeyboardListener::produce(xkb_state* state, std::uint8_t keycode, std::uint32_t keysym) {
  if (compose_ && xkb_compose_state_feed(compose_.get(), keysym) == XKB_COMPOSE_FEED_ACCEPTED) {
    switch (xkb_compose_state_get_status(compose_.get())) {
      case XKB_COMPOSE_COMPOSING:
        return {};  // a dead key: the character comes with the key that completes it
      case XKB_COMPOSE_CANCELLED:
        xkb_compose_state_reset(compose_.get());
        return {};
      case XKB_COMPOSE_COMPOSED: {
        char text[64] = {};
        xkb_compose_state_get_utf8(compose_.get(), text, sizeof text);
        xkb_compose_state_reset(compose_.get());
        return text;
      }
      case XKB_COMPOSE_NOTHING:
        break;
    }
  }
  return produceWithoutCompose(state, keycode);
}

void X11KeyboardListener::focusChanged(const Raw& raw) {
  // A keyboard grab (a launcher, a shortcut) moves the focus to the grab window with mode Grab, and
  // away from it with Ungrab. Both go to the grab window, so both are recorded or neither; the
  // FocusIn back to the focused window may not be (a client selecting only XInput 2 focus events).
  if (raw.type == FocusOut) {
    if (raw.state != NotifyUngrab) return;
    grabbed_ = false;
    focus_ = 0;  // asked for again
    return;
  }
  if (raw.state == NotifyGrab) grabbed_ = true;
  else if (raw.state == NotifyUngrab || raw.state == NotifyNormal) grabbed_ = false;
  // The window that now gets the keys, not its ancestors (virtual) or the pointer's window.
  if (raw.detail != NotifyAncestor && raw.detail != NotifyInferior && raw.detail != NotifyNonlinear) return;
  focus_ = raw.window;
}

std::int32_t X11KeyboardListener::focusedPid() {
  auto* display = connection_.display();
  Window focus = focus_;
  if (!focus) {  // not told since the active window changed: one round trip
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus == None || focus == PointerRoot) return 0;
    focus_ = focus;
  }
  if (auto it = pids_.find(focus); it != pids_.end()) return it->second;
  auto pid = X11Properties::pid(display, focus);
  pids_[focus] = pid;
  return pid;
}

// A half-typed dead key means nothing under another keymap, and Alt or AltGr may have moved.
void X11KeyboardListener::keymapChanged() {
  if (compose_) xkb_compose_state_reset(compose_.get());
  loadModifierMasks();
}

void X11KeyboardListener::loadModifierMasks() {
  // Which of Mod1..Mod5 carry Alt and Super (command) and AltGr (option) on this server.
  commandMask_ = optionMask_ = 0;
  auto* display = connection_.display();
  XModifierKeymap* map = XGetModifierMapping(display);
  if (!map) return;
  for (int mod = Mod1MapIndex; mod <= Mod5MapIndex; ++mod) {
    for (int i = 0; i < map->max_keypermod; ++i) {
      KeyCode keycode = map->modifiermap[mod * map->max_keypermod + i];
      if (!keycode) continue;
      switch (XkbKeycodeToKeysym(display, keycode, 0, 0)) {
        case XK_Alt_L: case XK_Alt_R: case XK_Meta_L: case XK_Meta_R:
        case XK_Super_L: case XK_Super_R:
          commandMask_ |= 1u << mod;
          break;
        case XK_ISO_Level3_Shift: case XK_Mode_switch:
          optionMask_ |= 1u << mod;
          break;
      }
    }
  }
  XFreeModifiermap(map);
}

}  // namespace dotaru
