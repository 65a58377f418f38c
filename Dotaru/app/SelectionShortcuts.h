#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "Dotaru/app/AppModel.h"
#include "Dotaru/async/Async.h"
#include "Dotaru/app/EventTap.h"
#include "Dotaru/async/KeyDownStream.h"
#include "Dotaru/async/LifetimeGuard.h"
#include "Dotaru/app/KeyPoster.h"
#include "Dotaru/app/MainWindowOpener.h"
#include "Dotaru/app/SelectedWord.h"
#include "Dotaru/app/SelectionReader.h"
#include "Dotaru/app/StatusItem.h"
#include "Dotaru/async/Task.h"
#include "Dotaru/app/VariantMenu.h"
#include "Dotaru/app/GlobalShortcuts.h"
#include "Dotaru/platform/Platform.h"

namespace dotaru {

// The three shortcuts that act on the selected word: ignore it, prepare a spelling for it, pick
// another spelling from a menu. Any shortcut that cannot act beeps and changes nothing; while
// Dotaru is in front they do nothing at all.
class SelectionShortcuts {
 public:
  // The status item once it exists; nothing before.
  using StatusItemProvider = std::function<StatusItem*()>;

  static constexpr int modifierChecks = 50;
  static constexpr Scheduler::Duration modifierCheckInterval{20};
  static constexpr int variantLimit = 9;

  // Idle until started.
  SelectionShortcuts(const Platform& platform, GlobalShortcuts& shortcuts, VariantMenu& menu);
  SelectionShortcuts(const SelectionShortcuts&) = delete;
  SelectionShortcuts& operator=(const SelectionShortcuts&) = delete;

  void start(AppModel& model, KeyPoster& poster, MainWindowOpener& windows, EventTap& eventTap,
             StatusItemProvider statusItem);

  // The selected word once the shortcut's modifiers are released, or nothing (after a beep,
  // except while Dotaru is in front).
  Async<std::optional<SelectedWord>> selectedWord(AppModel& model);

 private:
  Task ignoreListener(AppModel& model, KeyPoster& poster, EventTap& eventTap, StatusItemProvider statusItem);
  Task addSpellingListener(AppModel& model, MainWindowOpener& windows);
  Task variantsListener(AppModel& model, KeyPoster& poster, EventTap& eventTap);
  // False when the modifiers are still held after a second.
  Async<bool> modifiersReleased();
  bool stillSelected(const std::string& text) const;
  Async<std::optional<std::string>> pick(const std::vector<std::string>& variants, const std::string& word);
  void listen(const std::string& name, KeyDownStream& presses);

  Platform platform_;
  GlobalShortcuts& shortcuts_;
  VariantMenu& menu_;
  SelectionReader reader_;
  KeyDownStream ignorePresses_{KeyDownStream::Backlog::keep};
  KeyDownStream addSpellingPresses_{KeyDownStream::Backlog::keep};
  KeyDownStream variantPresses_{KeyDownStream::Backlog::drop};  // a press while the menu is open does nothing
  LifetimeGuard alive_;
  // Last, so that the listeners end before the streams they wait on.
  std::vector<Task> listeners_;
};

}  // namespace dotaru
