#pragma once

#include <ibus.h>

namespace dotaru {

class InputMethodCore;

// The IBus engine "dotaru": one instance per input context, each with its own typing session,
// all on one core. Keys arrive before the application; the core decides and the instance carries
// the steps out in its client.
namespace DotaruEngine {

// The GType to register with the factory; every instance uses the core, which must outlive them.
GType type(InputMethodCore& core);

// Engines are made by this factory's "create-engine" handler, told which client takes the focus.
void makeEnginesWith(IBusFactory* factory, GType type);

}  // namespace DotaruEngine
}  // namespace dotaru
