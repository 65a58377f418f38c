/*
 * Sorts the session into a display kind and a desktop kind from environment variables, read
 * through a lookup function so that the rules do not depend on the real environment.
 */
#include "Dotaru/platform/SessionKind.h"

#include <cstdlib>
#include <sstream>

namespace dotaru {
namespace {

// Compares whole colon-separated entries, case included: "ubuntu:GNOME" names GNOME,
// "GNOME-Classic" alone does not.
bool namesDesktop(const std::string& desktops, const std::string& name) {
  std::istringstream list(desktops);
  for (std::string entry; std::getline(list, entry, ':');)
    if (entry == name) return true;
  return false;
}

}  // namespace

SessionKind SessionKind::fromEnvironment(const Environment& environment) {
  SessionKind kind;
  const std::string type = environment("XDG_SESSION_TYPE");
  // A Wayland session may also offer an X server (Xwayland): the session type wins over DISPLAY.
  if (type == "wayland" || (type.empty() && !environment("WAYLAND_DISPLAY").empty()))
    kind.display = Display::wayland;
  else if (type == "x11" || !environment("DISPLAY").empty())
    kind.display = Display::x11;

  const std::string desktops = environment("XDG_CURRENT_DESKTOP");
  // The first match wins, so SWAYSOCK counts only when the list names neither GNOME nor KDE.
  if (namesDesktop(desktops, "GNOME"))
    kind.desktop = Desktop::gnome;
  else if (namesDesktop(desktops, "KDE"))
    kind.desktop = Desktop::kde;
  else if (namesDesktop(desktops, "sway") || !environment("SWAYSOCK").empty())
    kind.desktop = Desktop::sway;
  return kind;
}

SessionKind SessionKind::current() {
  return fromEnvironment([](const char* name) {
    const char* value = std::getenv(name);
    // getenv gives null for an unset variable, which std::string cannot be built from.
    return std::string(value ? value : "");
  });
}

}  // namespace dotaru
