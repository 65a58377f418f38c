#include "frontends/core/FocusRouter.h"

#include <algorithm>

#include "frontends/core/ContextKeys.h"

namespace dotaru {

void FocusRouter::set(ContextKeys& context, bool focused, Commit commit) {
  const bool had = hasFocus();
  std::erase_if(focused_, [&](const Focused& it) { return it.context == &context; });
  if (focused) focused_.push_back({&context, std::move(commit)});
  if (had != hasFocus()) bus_.focusChanged(hasFocus());
}

bool FocusRouter::commit(const std::string& text) {
  if (focused_.empty()) return false;
  const Focused& target = focused_.back();
  target.context->session().reset();  // the field replaces its selection: the caret moved
  if (!text.empty() && target.commit) target.commit(text);
  return true;
}

}  // namespace dotaru
