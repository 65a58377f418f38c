#pragma once

#include "DotaruCore/InputMethodSteps.h"
#include "DotaruCore/KeyInput.h"
#include "DotaruCore/TapAction.h"

namespace dotaru {

// Turns the typing engine's answer to a key into an input method's steps. The input method sees
// the key before the application, so a rewrite needs no compensation: the word is replaced and
// the finishing character committed with it, in one commit, and the key is consumed. Return and
// keys that type nothing pass after the commit (the application acts on them after the word is
// right); an undo consumes its Backspace.
//
// Where the client has surrounding text, every typed character is committed by the input
// method itself, also when nothing is rewritten: the user's text and the corrections then come
// through one channel, in order (some toolkits reorder keys that pass against commits under fast
// typing). Clients without it (XIM, terminals) keep their own keys, which they order right; only
// a rewrite mixes Backspaces and a commit there.
namespace InputMethodPlanner {

InputMethodSteps plan(const TapAction& action, const KeyInput& key, bool clientHasSurroundingText);

}  // namespace InputMethodPlanner
}  // namespace dotaru
