#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "DotaruCore/WordCheck.h"
#include "DotaruCore/WordChooser.h"
#include "DotaruCore/WordFrequencies.h"
#include "python/LockedWordCheck.h"

namespace dotaru::python {

// The word check the module shares: the system's Turkish and English hunspell dictionaries and
// the frequency list of the module's own data folder, loaded by the first call that asks for the
// check (a tenth of a second and 40 MB: never before), once, whichever thread asks first, and
// kept for the life of the process. The dictionaries answer one thread at a time, under one lock;
// each thread checks with a chooser of its own over them.
class ModuleWordCheck {
 public:
  // The loaded check; any thread may call this without holding the interpreter lock. Null when
  // the check cannot work here, with whyNot in WordCheckDictionaries' words (a missing dictionary
  // names its package); a later call looks again.
  static const ModuleWordCheck* shared(std::string& whyNot);

  // A chooser over the shared dictionaries, for one thread.
  WordChooser chooser() const { return WordChooser(turkish_, &english_, &frequencies_); }

  ModuleWordCheck(const ModuleWordCheck&) = delete;
  ModuleWordCheck& operator=(const ModuleWordCheck&) = delete;

 private:
  // owner keeps the checks and the list alive.
  ModuleWordCheck(std::shared_ptr<const void> owner, const WordCheck& turkish, const WordCheck& english,
                  const WordFrequencies& frequencies)
      : owner_(std::move(owner)), turkish_(turkish, mutex_), english_(english, mutex_), frequencies_(frequencies) {}
  static std::unique_ptr<const ModuleWordCheck> load(std::string& whyNot);

  std::shared_ptr<const void> owner_;
  mutable std::mutex mutex_;
  LockedWordCheck turkish_, english_;
  const WordFrequencies& frequencies_;
};

}  // namespace dotaru::python
