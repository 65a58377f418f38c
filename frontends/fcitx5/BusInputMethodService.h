#pragma once

#include <functional>
#include <string>

#include <fcitx-utils/dbus/bus.h>
#include <fcitx-utils/dbus/objectvtable.h>

namespace dotaru {

class BusTrayLink;

// org.dotaru.InputMethod on the session bus, owned while the addon is loaded: whether a text
// field the addon serves has the focus, the corrections Backspace undid (the tray lists them as
// recently undone), the user's shortcuts pressed in such a field; and it commits text the tray
// sends into that field (the tray alone may). Signals are sent, never waited on.
class BusInputMethodService : public fcitx::dbus::ObjectVTable<BusInputMethodService> {
 public:
  // Puts text into the focused field; false when no field the addon serves has the focus.
  using Commit = std::function<bool(const std::string& text)>;

  // Only the process that owns the tray's name, as the link follows it, may commit.
  BusInputMethodService(fcitx::dbus::Bus& bus, const BusTrayLink& tray);

  // Each input context tells when it gains and loses the focus.
  void focusIn();
  void focusOut();
  void correctionUndone(const std::string& word) { CorrectionUndone(word); }
  void shortcutPressed(const std::string& name) { ShortcutPressed(name); }
  void onCommit(Commit commit) { commit_ = std::move(commit); }

 private:
  bool hasFocus() const { return focused_ > 0; }
  void commit(const std::string& text);

  const BusTrayLink& tray_;
  Commit commit_;
  int focused_ = 0;

  FCITX_OBJECT_VTABLE_METHOD(hasFocus, "HasFocus", "", "b");
  FCITX_OBJECT_VTABLE_METHOD(commit, "Commit", "s", "");
  FCITX_OBJECT_VTABLE_SIGNAL(FocusChanged, "FocusChanged", "b");
  FCITX_OBJECT_VTABLE_SIGNAL(CorrectionUndone, "CorrectionUndone", "s");
  FCITX_OBJECT_VTABLE_SIGNAL(ShortcutPressed, "ShortcutPressed", "s");
};

}  // namespace dotaru
