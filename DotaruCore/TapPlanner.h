#pragma once

#include <string>

#include "DotaruCore/KeyInput.h"
#include "DotaruCore/TapAction.h"
#include "DotaruCore/TapSteps.h"

namespace dotaru {

// Turns the typing engine's answer to a key into the X11 tap's steps. A listener that may drop
// keys holds the key back: the word is replaced as the engine says, and a copy of the key follows
// where the key is wanted. A listener that only listens sees the key after the application got
// it. The character that finished the word is then on screen after it: it is deleted with the
// word and typed again after the new text (one Backspace more). A Backspace that undoes a
// correction has already deleted one of its characters (one Backspace fewer). A delivered Return,
// or a key that types no character, cannot be taken back (a chat may have sent the message):
// nothing is carried out.
namespace TapPlanner {

TapSteps plan(const TapAction& action, const KeyInput& key, bool keyDelivered);

// A character of the user's that reached the application behind the key the steps are for,
// before they were carried out: it is taken away with them and typed again after their text, as
// the engine's answer to it has it. False when that answer deletes more than the steps type.
bool takeIn(TapSteps& steps, const TapAction& answer, const KeyInput& character);

// What `text` becomes when a character typed after it gets the engine's answer: the answer's
// rewrite, then the character. False when the rewrite deletes more characters than `text` has.
bool typeAfter(std::string& text, const TapAction& answer, const KeyInput& character);

}  // namespace TapPlanner
}  // namespace dotaru
