/*
 * Works out which key access is in use and what is left to do for the input method, and makes two
 * of the settings changes this can call for. of() only reads: it combines the session, the two
 * running flags and the optional input sources into a KeyAccess value that callers can compare.
 * addSource() and enableExtension() write the lists that a later of() reads.
 */
#include "Dotaru/views/KeyAccess.h"

#include <algorithm>

namespace dotaru {
namespace {

template <typename List, typename Value>
bool contains(const List& list, const Value& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

KeyAccess KeyAccess::of(const SessionKind& session, bool engineRunning, bool tapRunning, const InputSources* sources) {
  using Display = SessionKind::Display;
  KeyAccess access;
  // A running input method outranks X11 access; with only the latter, a step is still offered
  // below.
  access.way = engineRunning ? Way::inputMethod : tapRunning ? Way::x11Keyboard : Way::none;
  const bool gnome = session.desktop == SessionKind::Desktop::gnome;
  const bool gnomeSources = gnome && sources && sources->hasSources();
  if (access.way != Way::inputMethod && session.display != Display::none) {
    if (gnomeSources) access.step = hasSource(*sources) ? Step::switchSource : Step::addSource;
    else if (session.display == Display::wayland && session.desktop == SessionKind::Desktop::kde)
      access.step = Step::plasma;
    else if (session.display == Display::wayland && session.desktop == SessionKind::Desktop::sway)
      access.step = Step::sway;
    else access.step = Step::imConfig;
  }
  access.fcitx5 = !gnome && session.display != Display::none;
  if (session.display == Display::wayland) {
    const bool gnomeExtensions = gnome && sources && sources->hasExtensions();
    const bool extensionOn = gnomeExtensions && extensionEnabled(*sources);
    access.offerExtension = gnomeExtensions && !extensionOn;
    // sway and KWin tell Dotaru by themselves; GNOME Shell through Dotaru's extension.
    const bool told = session.desktop == SessionKind::Desktop::sway || session.desktop == SessionKind::Desktop::kde;
    // On GNOME under Wayland this is false once the extension is enabled; with sources null it is
    // true, and no extension is offered.
    access.frontUnknown = !told && !extensionOn;
  }
  return access;
}

bool KeyAccess::hasSource(const InputSources& sources) {
  return contains(sources.sources(), dotaruSource);
}

bool KeyAccess::extensionEnabled(const InputSources& sources) {
  return contains(sources.enabledExtensions(), extensionId) && !contains(sources.disabledExtensions(), extensionId);
}

bool KeyAccess::addSource(InputSources& sources) {
  std::vector<InputSources::Source> list = sources.sources();
  // Already present counts as success and writes nothing, so a repeated call adds no duplicate.
  if (contains(list, dotaruSource)) return true;
  list.push_back(dotaruSource);
  return sources.setSources(list);
}

bool KeyAccess::enableExtension(InputSources& sources) {
  std::vector<std::string> enabled = sources.enabledExtensions();
  std::vector<std::string> disabled = sources.disabledExtensions();
  if (!contains(enabled, extensionId)) enabled.push_back(extensionId);
  std::erase(disabled, extensionId);
  return sources.setExtensions(enabled, disabled);
}

}  // namespace dotaru
