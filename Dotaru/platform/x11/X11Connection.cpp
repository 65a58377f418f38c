#include "Dotaru/platform/x11/X11Connection.h"

#include "Dotaru/platform/x11/X11Keymap.h"

#include <cstdio>

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>
#include <QThread>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace dotaru {
namespace {

// Windows vanish between an event and the request about them: report, never exit.
int reportError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow) return 0;  // closed while we asked about it
  char text[256] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "dotaru: X error: %s (request %d.%d)\n", text, error->request_code,
               error->minor_code);
  return 0;
}

}  // namespace

X11Connection::X11Connection(const std::string& name) {
  display_ = XOpenDisplay(name.empty() ? nullptr : name.c_str());
  if (display_) watch();
  // The first subscriber: Xlib's copy of the mapping is current when the others see an event.
  keymap_ = std::make_unique<X11Keymap>(*this);
}

void X11Connection::watch() {
  XSetErrorHandler(reportError);
  int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!XkbQueryExtension(display_, &opcode, &xkbEventBase_, &error, &major, &minor)) xkbEventBase_ = -1;

  auto* notifier = new QSocketNotifier(ConnectionNumber(display_), QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, &X11Connection::readEvents);
  // Round trips made elsewhere may leave events in Xlib's queue with the socket already drained.
  if (auto* dispatcher = QAbstractEventDispatcher::instance(thread()))
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &X11Connection::deliverQueued);
}

X11Connection::~X11Connection() {
  keymap_.reset();
  if (display_) XCloseDisplay(display_);
}

unsigned long X11Connection::root() const { return display_ ? DefaultRootWindow(display_) : 0; }

void X11Connection::subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }

void X11Connection::selectRootInput(long mask) {
  if (!display_) return;
  rootMask_ |= mask;
  XSelectInput(display_, root(), rootMask_);
  XFlush(display_);
}

void X11Connection::readEvents() {
  if (!display_ || delivering_) return;
  delivering_ = true;
  while (XPending(display_)) {
    XEvent event;
    XNextEvent(display_, &event);
    for (auto& handler : handlers_) handler(event);
  }
  delivering_ = false;
}

void X11Connection::deliverQueued() {
  if (display_ && XEventsQueued(display_, QueuedAlready) > 0) readEvents();
}

}  // namespace dotaru
