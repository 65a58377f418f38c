#pragma once

#include <ibus.h>

#include "frontends/ibus/EngineHost.h"

namespace dotaru {

// The IBus engine "dotaru": one instance per input context, each with its own typing session.
// Keys arrive before the application; a correction deletes the word before the caret
// (surrounding text, or Backspaces where the client has none) and commits the corrected word
// with the finishing character, so the user's next key cannot overtake it.
namespace DotaruEngine {

// The GType to register with the factory; every instance uses the host, which must outlive them.
GType type(EngineHost& host);

}  // namespace DotaruEngine
}  // namespace dotaru
