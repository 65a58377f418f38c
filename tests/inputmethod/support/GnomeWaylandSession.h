#pragma once

#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

#include "PipedProcess.h"
#include "TextClient.h"

namespace dotaru::test {

// A headless GNOME Shell session on Wayland with IBus, once per test binary
// (session/gnome-session.sh): a private system bus, a session bus, gnome-shell with a virtual
// monitor, which starts ibus-daemon itself, and the input sources set in dconf. Keys go in through
// mutter's RemoteDesktop API (session/remote_keyboard.py), one remote-desktop session for the
// whole run. The environment of this process points at the session (WAYLAND_DISPLAY,
// DBUS_SESSION_BUS_ADDRESS, IBUS_ADDRESS…), so clients started from here are its clients.
class GnomeWaylandSession {
 public:
  struct Options {
    // IBus component files, installed in the session's component folder before IBus starts.
    std::vector<std::string> components;
    // The engines of the input sources; the first is chosen.
    std::vector<std::string> inputSources{"xkb:us::eng"};
    // GNOME Shell extension folders (each named after its UUID), installed and enabled.
    std::vector<std::string> extensions;
  };

  explicit GnomeWaylandSession(Options options);
  ~GnomeWaylandSession();
  GnomeWaylandSession(const GnomeWaylandSession&) = delete;
  GnomeWaylandSession& operator=(const GnomeWaylandSession&) = delete;

  const std::string& folder() const { return folder_; }
  const std::string& componentFolder() const { return components_; }

  // The Dotaru cases: installs the build's "app" component into `prefix` (`cmake --install BUILD
  // --prefix PREFIX --component app`) and gives its component file (written in the prefix, the
  // engine command pointing there), for Options::components with
  // the input source `dotaru` (and the extension under share/gnome-shell/extensions).
  static std::string installDotaru(const std::string& buildFolder, const std::string& prefix);

  // Sets the input sources with gsettings, waiting until the first is chosen.
  void setInputSources(const std::vector<std::string>& engines);
  std::string engine() const;

  // The client of that kind, started if it is not the one in front, its text emptied. One client
  // at a time: GNOME does not give the focus to a new window while another has it.
  TextClient& client(TextClient::Kind kind);
  // Types as a person does: Shift held around the keys it modifies, `delayMs` between keys, a
  // short pause after each Return. US keys only. Gives the pace reached while typing, in ms a
  // key (slower than asked when mutter takes longer to take each key).
  // Before each Shift it waits until the client's text has stayed the same for a moment: GNOME
  // hands a modifier to the client at once while each key waits for IBus, so a Shift changes the
  // case of the keys IBus still holds; here that happened whenever IBus fell 50 ms or more
  // behind (a loaded machine), even with Shift held 50 ms before and after its key.
  double type(const std::string& text, int delayMs);
  // Presses each combination ("ctrl+a", "BackSpace", "Escape").
  void keys(const std::vector<std::string>& combinations);

 private:
  // Sends a command to the keyboard; gives what follows its "ok".
  std::string command(const std::string& json);
  void start(const Options& options);
  void stopClient();
  void empty();
  void settle();

  std::string folder_;
  std::string components_;
  std::unique_ptr<PipedProcess> launcher_;
  std::unique_ptr<PipedProcess> keyboard_;
  TextClient client_;
};

}  // namespace dotaru::test
