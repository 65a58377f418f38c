#pragma once

#include <optional>
#include <string>

#include "DotaruCore/TapAction.h"

namespace dotaru {

// The engine's answer to one key.
struct KeyOutcome {
  TapAction action;
  std::optional<std::string> undoneWord;  // the word as typed, only when this key undid a correction

  bool operator==(const KeyOutcome&) const = default;
};

}  // namespace dotaru
