#pragma once

#include <string>

#include <sys/types.h>

#include "TestDesktop.h"

namespace dotaru::test {

// Installs the build's Fcitx5 addon into a prefix of the desktop's folder as its package installs
// it, points Fcitx5 at it (FCITX_ADDON_DIRS, XDG_DATA_DIRS), writes a profile that makes Dotaru
// the input method of every input context (the only one in the group; the keyboard layout stays
// the user's), starts fcitx5 with only the given addons and waits until Dotaru's addon owns its
// name on the session bus. GTK clients started later use the GTK module's synchronous mode.
// Gives fcitx5's process.
pid_t startFcitx5(TestDesktop& desktop, const std::string& buildFolder, const std::string& addons);

// startFcitx5's steps for a session whose compositor starts fcitx5 itself (KWin, which gives its
// input method a Wayland connection of its own): everything before the start, then the wait.
void prepareFcitx5(TestDesktop& desktop, const std::string& buildFolder);
void awaitDotaruAddon();

}  // namespace dotaru::test
