#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "DotaruCore/TypingEngine.h"

namespace dotaru {

// The word check's dictionaries for the input method: loaded by the settings read that finds the
// check switched on (off the loop), kept for the reads after it while it stays on, dropped by the
// first read that finds it off. Nothing is loaded while it is off.
class WordCheckLoad {
 public:
  // Loads the dictionaries; null, with whyNot set, when it cannot.
  using Loader = std::function<SharedWordChooser(std::string& whyNot)>;

  explicit WordCheckLoad(Loader loader) : loader_(std::move(loader)) {}

  // The chooser for a read that found the check on or off; null when off, or, with whyNot set,
  // when the dictionaries cannot be loaded (tried again at the next read). Any thread.
  SharedWordChooser chooser(bool on, std::string& whyNot);

  // The system's dictionaries, or a loader that says the check is not built into this program.
  static WordCheckLoad& system();

 private:
  Loader loader_;
  std::mutex mutex_;
  SharedWordChooser loaded_;
};

}  // namespace dotaru
