/*
 * Reads window properties through Xlib and turns a missing or unsuitable one into nullopt, freeing
 * Xlib's buffers before returning. cardinal() and window() share one reader for single 32-bit
 * items. pid() builds on clientWindow(), which climbs from a given window towards the root until
 * cardinal() finds a process id.
 */
#include "Dotaru/platform/x11/X11Properties.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace dotaru {
namespace {

// The first 32-bit item of a property of the given type.
std::optional<unsigned long> firstLong(Display* display, Window window, const char* name, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Atom atom = XInternAtom(display, name, False);
  // Offset and length count 32-bit units, so this asks for a single item.
  if (XGetWindowProperty(display, window, atom, 0, 1, False, type, &actualType, &format, &count,
                         &after, &data) != Success)
    return std::nullopt;
  std::optional<unsigned long> value;
  if (data && actualType == type && format == 32 && count == 1)
    value = reinterpret_cast<unsigned long*>(data)[0];  // Xlib widens format-32 items to long
  if (data) XFree(data);
  return value;
}

}  // namespace

std::optional<unsigned long> X11Properties::cardinal(Display* display, Window window, const char* name) {
  return firstLong(display, window, name, XA_CARDINAL);
}

std::optional<X11Properties::Window> X11Properties::window(Display* display, Window window, const char* name) {
  return firstLong(display, window, name, XA_WINDOW);
}

std::optional<std::string> X11Properties::utf8(Display* display, Window window, const char* name) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Atom atom = XInternAtom(display, name, False);
  // A length of 1024 units reads at most 4096 bytes; a longer value is cut there. The type is left
  // open, and any property with 8-bit items is accepted.
  if (XGetWindowProperty(display, window, atom, 0, 1024, False, AnyPropertyType, &actualType, &format,
                         &count, &after, &data) != Success)
    return std::nullopt;
  std::optional<std::string> value;
  if (data && format == 8) value.emplace(reinterpret_cast<char*>(data), count);
  if (data) XFree(data);
  return value;
}

std::optional<std::pair<std::string, std::string>> X11Properties::wmClass(Display* display, Window window) {
  XClassHint hint{};
  if (!XGetClassHint(display, window, &hint)) return std::nullopt;
  // Either name may be null and then becomes an empty string; both are copied before Xlib's
  // strings are freed.
  std::pair<std::string, std::string> value{hint.res_name ? hint.res_name : "",
                                            hint.res_class ? hint.res_class : ""};
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return value;
}

std::optional<X11Properties::Window> X11Properties::clientWindow(Display* display, Window window) {
  Window root = DefaultRootWindow(display);
  // The root itself is never asked for the property. The depth limit bounds the number of server
  // round trips on the way up.
  for (int depth = 0; window && window != root && depth < 32; ++depth) {
    if (cardinal(display, window, "_NET_WM_PID")) return window;
    Window parentRoot = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &parentRoot, &parent, &children, &count)) return std::nullopt;
    // The list of children comes with every query and has to be freed, although just the parent is
    // used.
    if (children) XFree(children);
    window = parent;
  }
  return std::nullopt;
}

std::int32_t X11Properties::pid(Display* display, Window window) {
  auto client = clientWindow(display, window);
  // Zero means that no process id was found.
  if (!client) return 0;
  return static_cast<std::int32_t>(cardinal(display, *client, "_NET_WM_PID").value_or(0));
}

}  // namespace dotaru
