#pragma once

#include <optional>
#include <string>

#include "Dotaru/async/Async.h"
#include "Dotaru/app/KeyPoster.h"
#include "Dotaru/platform/Accessibility.h"
#include "Dotaru/platform/Clipboard.h"
#include "Dotaru/platform/Scheduler.h"

namespace dotaru {

// Reads the text selected in the application in front: through accessibility, or else by
// sending the copy shortcut and taking the text from the clipboard, whose contents go back after.
class SelectionReader {
 public:
  struct Selection {
    std::string text;  // as the application gave it, never empty
    bool canReplace = false;  // typing replaces it: read through accessibility from an editable element
    bool operator==(const Selection&) const = default;
  };

  static constexpr int copyChecks = 15;
  static constexpr Scheduler::Duration copyCheckInterval{20};

  SelectionReader(Accessibility& accessibility, Clipboard& clipboard, Scheduler& scheduler)
      : accessibility_(accessibility), clipboard_(clipboard), scheduler_(scheduler) {}

  std::optional<Selection> readViaAccessibility() const;
  // The copied plain text, or nothing when the clipboard did not change within 300 ms.
  Async<std::optional<std::string>> readViaCopy(KeyPoster& poster);
  Async<std::optional<Selection>> read(KeyPoster& poster);

 private:
  Accessibility& accessibility_;
  Clipboard& clipboard_;
  Scheduler& scheduler_;
};

}  // namespace dotaru
