#pragma once

// Where each of Dotaru's interfaces lives on the session bus; the interfaces themselves are the
// introspection files beside this one.
namespace dotaru::bus {

// The tray: one instance per session, and whether correction acts in front.
inline constexpr char trayService[] = "org.dotaru.Dotaru";
inline constexpr char trayPath[] = "/org/dotaru/Dotaru";
inline constexpr char correctionInterface[] = "org.dotaru.Dotaru.Correction";

// The input method, IBus engine or Fcitx5 addon.
inline constexpr char inputMethodService[] = "org.dotaru.InputMethod";
inline constexpr char inputMethodPath[] = "/org/dotaru/InputMethod";
inline constexpr char inputMethodInterface[] = "org.dotaru.InputMethod";

// The GNOME Shell extension.
inline constexpr char frontWindowService[] = "org.dotaru.FrontWindow";
inline constexpr char frontWindowPath[] = "/org/dotaru/FrontWindow";
inline constexpr char frontWindowInterface[] = "org.dotaru.FrontWindow";

}  // namespace dotaru::bus
