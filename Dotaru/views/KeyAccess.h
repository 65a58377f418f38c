#pragma once

#include "Dotaru/platform/InputSources.h"
#include "Dotaru/platform/SessionKind.h"

namespace dotaru {

// Which way Dotaru sees keys in this session, and what is left to do for the input method:
// decided from the session, what runs, and the desktop's input sources (null: it keeps none).
struct KeyAccess {
  enum class Way { inputMethod, x11Keyboard, none };
  // How the input method gets turned on, while it is not in use.
  enum class Step {
    none,          // nothing to say (no display, or it is in use)
    addSource,     // GNOME: add "Turkish (Dotaru)" to the input sources
    switchSource,  // GNOME: it is there, switch to it
    imConfig,      // elsewhere: make IBus the session's input method (or Fcitx5, said apart)
    plasma,        // KDE Plasma on Wayland: choose Fcitx 5 as the virtual keyboard
    sway,          // sway: start Fcitx5 and point the toolkits at it
  };

  static inline const InputSources::Source dotaruSource{"ibus", "dotaru"};
  static constexpr const char* extensionId = "dotaru@dotaru.org";

  Way way = Way::none;
  Step step = Step::none;
  bool offerExtension = false;  // GNOME Wayland: the front application needs Dotaru's extension
  bool frontUnknown = false;    // the application in front cannot be known, so nothing is corrected
  bool fcitx5 = false;          // a desktop where the input method is likely Fcitx5, with its known gaps

  static KeyAccess of(const SessionKind& session, bool engineRunning, bool tapRunning, const InputSources* sources);

  static bool hasSource(const InputSources& sources);
  static bool extensionEnabled(const InputSources& sources);
  // After the user's own sources, once; false when the desktop refused it.
  static bool addSource(InputSources& sources);
  // On the enabled list, off the disabled one (which would win); false when refused.
  static bool enableExtension(InputSources& sources);

  bool operator==(const KeyAccess&) const = default;
};

}  // namespace dotaru
