#pragma once

#include <mutex>
#include <string_view>

#include "DotaruCore/WordCheck.h"

namespace dotaru::python {

// A check that threads may share: the one behind it answers one thread at a time, under a lock
// that other checks may share (hunspell's lookups keep scratch state in the dictionary).
class LockedWordCheck final : public WordCheck {
 public:
  // Both must outlive the check.
  LockedWordCheck(const WordCheck& check, std::mutex& mutex) : check_(check), mutex_(mutex) {}

  bool accepts(std::string_view word) const override {
    const std::lock_guard lock(mutex_);
    return check_.accepts(word);
  }

 private:
  const WordCheck& check_;
  std::mutex& mutex_;
};

}  // namespace dotaru::python
