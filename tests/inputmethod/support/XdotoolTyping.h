#pragma once

#include <string>
#include <vector>

namespace dotaru::test {

// Keys typed into the active X11 window with xdotool, as a person types them.
namespace XdotoolTyping {

// Shift held around the keys it modifies, `delayMs` between keys, a short pause after each
// Return. Gives the pace reached, in ms a key.
double type(const std::string& text, int delayMs);
// Presses each combination (xdotool names: "ctrl+a", "BackSpace").
void keys(const std::vector<std::string>& combinations);

}  // namespace XdotoolTyping
}  // namespace dotaru::test
