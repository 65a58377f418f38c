#pragma once

#include <optional>
#include <string>

#include "Dotaru/async/Async.h"
#include "Dotaru/platform/Accessibility.h"
#include "Dotaru/platform/FrontSelection.h"
#include "Dotaru/platform/Scheduler.h"

namespace dotaru {

// Reads the text selected in the application in front: through accessibility, or else from the
// selection the application publishes. It never sends the application a key (the copy shortcut
// interrupts the running program in a terminal) and never touches the clipboard.
class SelectionReader {
 public:
  struct Selection {
    std::string text;  // as the application gave it, never empty
    bool canReplace = false;  // typing replaces it: read through accessibility from an editable element
    bool operator==(const Selection&) const = default;
  };

  static constexpr int answerChecks = 15;
  static constexpr Scheduler::Duration answerCheckInterval{20};

  SelectionReader(Accessibility& accessibility, FrontSelection& published, Scheduler& scheduler)
      : accessibility_(accessibility), published_(published), scheduler_(scheduler) {}

  std::optional<Selection> readViaAccessibility() const;
  // The published text, or nothing when the application in front publishes none or gives it
  // not within 300 ms.
  Async<std::optional<std::string>> readPublished();
  Async<std::optional<Selection>> read();

 private:
  Accessibility& accessibility_;
  FrontSelection& published_;
  Scheduler& scheduler_;
};

}  // namespace dotaru
