#include "frontends/ibus/IBusClientEdits.h"

namespace dotaru {
namespace {

constexpr guint backSpaceKeycode = 14;  // the evdev code IBus forwards with BackSpace

}  // namespace

void IBusClientEdits::deleteBeforeCaret(int codePoints) {
  ibus_engine_delete_surrounding_text(engine_, -codePoints, static_cast<guint>(codePoints));
}

void IBusClientEdits::sendBackspace() {
  ibus_engine_forward_key_event(engine_, IBUS_KEY_BackSpace, backSpaceKeycode, 0);
  ibus_engine_forward_key_event(engine_, IBUS_KEY_BackSpace, backSpaceKeycode, IBUS_RELEASE_MASK);
}

void IBusClientEdits::commit(const std::string& text) {
  ibus_engine_commit_text(engine_, ibus_text_new_from_string(text.c_str()));
}

// The press alone: its release passes through on its own.
void IBusClientEdits::forwardKey() { ibus_engine_forward_key_event(engine_, keyval_, keycode_, state_); }

}  // namespace dotaru
