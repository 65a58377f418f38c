#pragma once

#include <string_view>

namespace dotaru {

// How a rewrite reaches an application, chosen by the front application's ID: the one place that
// knows which applications need something other than keys.
enum class InjectionProfile {
  keys,            // Backspaces and characters through the key injector
  accessibleText,  // the changed characters replaced in the focused text through accessibility
};

InjectionProfile injectionProfileFor(std::string_view bundleID);

}  // namespace dotaru
