#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "DotaruCore/KeyInput.h"

namespace dotaru {

// Turns the raw facts of one key-down into an input for the typing engine.
namespace KeyClassifier {

// command: Super or Alt held; option: AltGr held. characters is the UTF-8 text the key produced
// under the current layout. Nothing means the key must not touch the engine at all (a dead key
// that only starts a composition).
std::optional<KeyInput> classify(std::uint16_t keyCode, bool command, bool control, bool option,
                                 std::string_view characters);

}  // namespace KeyClassifier
}  // namespace dotaru
