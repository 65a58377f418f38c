/*
 * Decides whether the accessibility question is put, and turns the answer into either a trust
 * request or a stored refusal that wasDeclined finds on later launches.
 */
#include "Dotaru/app/AccessibilityRequest.h"

#include <variant>

namespace dotaru {

void AccessibilityRequest::askIfNeeded() {
  if (!ask_ || accessibility_.isTrusted() || wasDeclined()) return;
  ask_([this, alive = alive_.watch()](bool yes) {
    if (!alive.expired()) answer(yes);
  });
}

bool AccessibilityRequest::wasDeclined() const {
  const auto value = store_.object(declinedKey);
  // A missing value, or one that is not a bool, counts as not declined.
  const bool* declined = value ? std::get_if<bool>(&*value) : nullptr;
  return declined && *declined;
}

void AccessibilityRequest::answer(bool yes) {
  if (yes) accessibility_.requestTrust();
  else store_.setBool(declinedKey, true);
}

}  // namespace dotaru
