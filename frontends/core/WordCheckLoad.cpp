#include "frontends/core/WordCheckLoad.h"

#ifdef DOTARU_HAVE_WORDCHECK
#include "wordcheck/LoadedWordChooser.h"
#endif

namespace dotaru {

SharedWordChooser WordCheckLoad::chooser(bool on, std::string& whyNot) {
  const std::lock_guard lock(mutex_);
  if (!on) {
    loaded_.reset();
    return nullptr;
  }
  if (!loaded_ && loader_) loaded_ = loader_(whyNot);
  return loaded_;
}

WordCheckLoad& WordCheckLoad::system() {
#ifdef DOTARU_HAVE_WORDCHECK
  static WordCheckLoad instance(loadSharedWordChooser);
#else
  static WordCheckLoad instance([](std::string& whyNot) -> SharedWordChooser {
    whyNot = "this build of Dotaru has no word check (it was built without hunspell)";
    return nullptr;
  });
#endif
  return instance;
}

}  // namespace dotaru
