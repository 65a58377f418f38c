#include "Dotaru/platform/x11/X11Keymap.h"

#include "Dotaru/platform/x11/X11Connection.h"

#include <xkbcommon/xkbcommon-x11.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace dotaru {
namespace {

// XkbMapNotify too, not only the core MappingNotify: a rebound key (xmodmap, xdotool's scratch
// keys, our own bindings) comes as both, one burst, but a change of key types, actions or virtual
// modifiers (xkbcomp, XkbSetMap), which can change what a key types, comes only as XkbMapNotify.
// A new layout (setxkbmap) comes only as XkbNewKeyboardNotify to a client that uses XKB. The core
// event alone counts on a server without XKB.
constexpr unsigned long kXkbChanges = XkbNewKeyboardNotifyMask | XkbMapNotifyMask;

bool isKeymapChange(const XEvent& event, int xkbBase) {
  if (event.type == MappingNotify) return event.xmapping.request != MappingPointer;
  if (xkbBase < 0 || event.type != xkbBase) return false;
  auto& xkb = reinterpret_cast<const XkbAnyEvent&>(event);
  return xkb.xkb_type == XkbNewKeyboardNotify || xkb.xkb_type == XkbMapNotify;
}

}  // namespace

X11Keymap::X11Keymap(X11Connection& connection) : connection_(connection) {
  idle_.setSingleShot(true);
  idle_.setInterval(0);
  QObject::connect(&idle_, &QTimer::timeout, [this] { refresh(); });
  if (auto* display = connection_.display(); display && connection_.xkbEventBase() >= 0) {
    XkbSelectEvents(display, XkbUseCoreKbd, kXkbChanges, kXkbChanges);
    XFlush(display);
  }
  connection_.subscribe([this](const XEvent& event) {
    // Xlib's own lookups (XKeysymToKeycode…) answer from a copy it keeps of the mapping.
    if (event.type == MappingNotify) {
      XMappingEvent mapping = event.xmapping;
      XRefreshKeyboardMapping(&mapping);
    }
    if (isKeymapChange(event, connection_.xkbEventBase())) changed();
  });
}

X11Keymap::~X11Keymap() = default;

void X11Keymap::onChange(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }

void X11Keymap::changed() {
  if (stale_) return;
  stale_ = true;
  idle_.start();
}

void X11Keymap::refresh() {
  if (!stale_) return;
  stale_ = false;
  idle_.stop();
  if (context_) read();
  for (std::size_t i = 0; i < handlers_.size(); ++i) handlers_[i]();
}

xkb_context* X11Keymap::context() {
  open();
  return context_.get();
}

xkb_state* X11Keymap::state(std::uint16_t coreState) {
  refresh();
  open();
  if (!state_) return nullptr;
  xkb_state_update_mask(state_.get(), coreState & 0xff, 0, 0, 0, 0, (coreState >> 13) & 3);
  return state_.get();
}

void X11Keymap::open() {
  if (opened_) return;
  opened_ = true;
  auto* display = connection_.display();
  if (!display) return;
  XkbPtr<xcb_connection_t> xcb{xcb_connect(DisplayString(display), nullptr)};
  XkbPtr<xkb_context> context{xkb_context_new(XKB_CONTEXT_NO_FLAGS)};
  if (xcb_connection_has_error(xcb.get()) || !context ||
      !xkb_x11_setup_xkb_extension(xcb.get(), XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                   XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
    return;
  deviceId_ = xkb_x11_get_core_keyboard_device_id(xcb.get());
  xcb_ = std::move(xcb);
  context_ = std::move(context);
  read();
}

// A keymap that cannot be read leaves the last one in place.
void X11Keymap::read() {
  XkbPtr<xkb_keymap> keymap{
      xkb_x11_keymap_new_from_device(context_.get(), xcb_.get(), deviceId_, XKB_KEYMAP_COMPILE_NO_FLAGS)};
  if (!keymap) return;
  state_.reset(xkb_state_new(keymap.get()));
  keymap_ = std::move(keymap);
}

}  // namespace dotaru
