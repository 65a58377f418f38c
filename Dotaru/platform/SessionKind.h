#pragma once

#include <functional>
#include <string>

namespace dotaru {

// What kind of desktop session Dotaru runs in, as its environment tells: it decides how keys
// can be seen and how the application in front is known.
struct SessionKind {
  enum class Display { x11, wayland, none };
  enum class Desktop { gnome, kde, sway, other };

  Display display = Display::none;
  Desktop desktop = Desktop::other;

  using Environment = std::function<std::string(const char* name)>;  // "" when unset
  static SessionKind fromEnvironment(const Environment& environment);
  static SessionKind current();

  bool operator==(const SessionKind&) const = default;
};

}  // namespace dotaru
