#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace dotaru {

// Where Dotaru's programs are, seen from one of them: the tray in the prefix's bin folder, the
// IBus engine in its libexec folder; in a build tree, every executable in one folder. Only paths
// relative to the program asking, so each trusts only what sits where it was installed itself.
namespace DotaruPrograms {

inline constexpr std::string_view trayName = "dotaru";
inline constexpr std::string_view ibusEngineName = "dotaru-ibus-engine";

// The IBus engine of the tray whose executable is `trayExecutable`: installed, then in a build tree.
std::vector<std::filesystem::path> ibusEngines(const std::filesystem::path& trayExecutable);
// The tray of the engine whose executable is `engineExecutable` (the IBus engine's, or a program
// that loads an engine and sits beside it): installed, then in a build tree.
std::vector<std::filesystem::path> trays(const std::filesystem::path& engineExecutable);
// The tray where this build installs it, for a program that is not installed beside it (the
// Fcitx5 addon, loaded by Fcitx5's own program).
std::filesystem::path installedTray();

}  // namespace DotaruPrograms
}  // namespace dotaru
