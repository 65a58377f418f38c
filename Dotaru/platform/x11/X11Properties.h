#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

struct _XDisplay;

namespace dotaru {

// Reading the properties the window manager and toolkits put on windows.
struct X11Properties {
  using Window = unsigned long;

  static std::optional<unsigned long> cardinal(_XDisplay* display, Window window, const char* name);
  static std::optional<Window> window(_XDisplay* display, Window window, const char* name);
  static std::optional<std::string> utf8(_XDisplay* display, Window window, const char* name);
  // WM_CLASS as (instance, class).
  static std::optional<std::pair<std::string, std::string>> wmClass(_XDisplay* display, Window window);
  // The window itself or its nearest ancestor that carries _NET_WM_PID (the client top-level),
  // or nothing below the root.
  static std::optional<Window> clientWindow(_XDisplay* display, Window window);
  static std::int32_t pid(_XDisplay* display, Window window);
};

}  // namespace dotaru
