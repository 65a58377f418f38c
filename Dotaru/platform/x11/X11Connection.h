#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>

union _XEvent;
struct _XDisplay;

namespace dotaru {

class X11Keymap;

// One Xlib connection read on Qt's event loop: events go to every subscriber, in the main thread.
// Without an X server (a Wayland session) display() is null and nothing is ever delivered.
class X11Connection : public QObject {
  Q_OBJECT

 public:
  using Handler = std::function<void(const _XEvent&)>;

  // Opens $DISPLAY (or the given name).
  explicit X11Connection(const std::string& name = {});
  ~X11Connection() override;

  _XDisplay* display() const { return display_; }
  unsigned long root() const;
  // The base event code of the XKB extension, or -1.
  int xkbEventBase() const { return xkbEventBase_; }
  // The keyboard's keymap; the subscribers of its changes learn of them after it was read again.
  X11Keymap& keymap() { return *keymap_; }

  void subscribe(Handler handler);
  // Adds to the events selected on the root window.
  void selectRootInput(long mask);
  // Delivers events that Xlib read while answering a request (no socket activity announces them).
  void deliverQueued();
  // Reads what the server already sent and delivers it, without waiting.
  void deliverPending() { readEvents(); }

 private:
  void watch();
  void readEvents();

  _XDisplay* display_ = nullptr;
  int xkbEventBase_ = -1;
  long rootMask_ = 0;
  std::vector<Handler> handlers_;
  bool delivering_ = false;
  std::unique_ptr<X11Keymap> keymap_;
};

}  // namespace dotaru
