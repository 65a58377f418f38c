/*
 * Reads the text selected in the front application by an asynchronous X exchange. request() checks
 * that the selection's owner is the front process and asks for the text, the subscribed handler
 * passes the reply to received(), and answer() is polled for the result. waiting_ and answer_
 * carry the state between them, and each request() resets both.
 */
#include "Dotaru/platform/x11/X11FrontSelection.h"

#include "Dotaru/platform/x11/X11Connection.h"
#include "Dotaru/platform/x11/X11Properties.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>

namespace dotaru {
namespace {

// The process of the X client that created the window (X-Resource), or 0 (a remote client).
std::int32_t creatorPid(Display* display, Window window) {
  int eventBase = 0, errorBase = 0;
  if (!XResQueryExtension(display, &eventBase, &errorBase)) return 0;
  XResClientIdSpec wanted{window, XRES_CLIENT_ID_PID_MASK};
  long count = 0;
  XResClientIdValue* values = nullptr;
  if (XResQueryClientIds(display, 1, &wanted, &count, &values) != Success) return 0;
  std::int32_t pid = 0;
  for (long i = 0; i < count && pid <= 0; ++i)
    if (XResGetClientIdType(&values[i]) == XRES_CLIENT_ID_PID) pid = XResGetClientPid(&values[i]);
  XResClientIdsDestroy(count, values);
  return pid > 0 ? pid : 0;
}

}  // namespace

X11FrontSelection::X11FrontSelection(X11Connection& connection, const FrontAppSource& frontApps)
    : connection_(connection), frontApps_(frontApps) {
  Display* display = connection_.display();
  if (!display) return;
  // A 1x1 InputOnly window that is never mapped: it shows nothing and exists to receive the
  // converted selection.
  window_ = XCreateWindow(display, connection_.root(), -10, -10, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent,
                          0, nullptr);
  property_ = XInternAtom(display, "DOTARU_SELECTION", False);
  connection_.subscribe([this](const XEvent& event) {
    if (event.type == SelectionNotify && event.xselection.requestor == window_ && waiting_)
      received(event.xselection.property);
  });
}

X11FrontSelection::~X11FrontSelection() {
  if (window_) XDestroyWindow(connection_.display(), window_);
}

// Asks the window's properties first, and the X-Resource extension only when they give no positive
// ID.
std::int32_t X11FrontSelection::ownerPid() const {
  Display* display = connection_.display();
  if (!display) return 0;
  const Window owner = XGetSelectionOwner(display, XA_PRIMARY);
  if (owner == None) return 0;
  if (const std::int32_t pid = X11Properties::pid(display, owner); pid > 0) return pid;
  return creatorPid(display, owner);
}

bool X11FrontSelection::request() {
  waiting_ = false;
  answer_.reset();
  const auto front = frontApps_.frontmost();
  // ownerPid() comes last since it asks the server. The test for a positive ID keeps an unknown
  // front process (0) from equalling an unknown owner (0).
  if (!window_ || !front || front->pid <= 0 || ownerPid() != front->pid) return false;
  Display* display = connection_.display();
  // Clears what an earlier answer left, so that it cannot be read as the new one.
  XDeleteProperty(display, window_, property_);
  XConvertSelection(display, XA_PRIMARY, XInternAtom(display, "UTF8_STRING", False), property_, window_, CurrentTime);
  XFlush(display);
  waiting_ = true;
  return true;
}

// Gives nothing while the reply is pending or when no request was sent; an empty string means
// refused or unusable.
std::optional<std::string> X11FrontSelection::answer() {
  if (waiting_) connection_.deliverPending();
  return answer_;
}

void X11FrontSelection::received(unsigned long property) {
  waiting_ = false;
  answer_ = std::string();
  if (property == None) return;  // refused: the owner has no text
  Display* display = connection_.display();
  Atom type = None;
  int format = 0;
  // The read length counts 32-bit units: 64 * 1024 of them allow at most 262144 bytes.
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // A word is short: an answer too long for one property (INCR) is no word either.
  if (XGetWindowProperty(display, window_, property_, 0, 64 * 1024, True, AnyPropertyType, &type, &format, &count,
                         &after, &data) == Success &&
      data && format == 8 && type != XInternAtom(display, "INCR", False))
    answer_->assign(reinterpret_cast<char*>(data), count);
  if (data) XFree(data);
}

}  // namespace dotaru
