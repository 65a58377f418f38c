#pragma once

#include <chrono>

#include "PipedProcess.h"

namespace dotaru::test {

// Takes a session launcher's environment into this process's (scripts/lib/desktop.sh and
// tests/inputmethod/session/gnome-session.sh run as programs): its lines, NAME=VALUE to set and a
// bare NAME to unset, up to the empty line that says the session is ready. False when the
// launcher ended before, or a line took longer than `limit`.
bool takeLauncherEnvironment(PipedProcess& launcher, std::chrono::milliseconds limit);

}  // namespace dotaru::test
