#include "python/ModuleWordCheck.h"

#include <atomic>

#include "python/ModuleTable.h"
#ifdef DOTARU_HAVE_WORDCHECK
#include "wordcheck/WordCheckDictionaries.h"
#endif

namespace dotaru::python {

std::unique_ptr<const ModuleWordCheck> ModuleWordCheck::load(std::string& whyNot) {
#ifdef DOTARU_HAVE_WORDCHECK
  std::shared_ptr<const WordCheckDictionaries> dictionaries =
      WordCheckDictionaries::load(whyNot, WordCheckDictionaries::systemFolders(), dataCandidates());
  if (!dictionaries) return nullptr;
  const auto& d = *dictionaries;
  return std::unique_ptr<const ModuleWordCheck>(
      new ModuleWordCheck(std::move(dictionaries), d.turkish(), d.english(), d.frequencies()));
#else
  whyNot = "this copy was built without hunspell.";
  return nullptr;
#endif
}

const ModuleWordCheck* ModuleWordCheck::shared(std::string& whyNot) {
  // Never freed: a thread the interpreter leaves running at exit may still be checking.
  static std::atomic<const ModuleWordCheck*> loaded{nullptr};
  static std::mutex loading;
  if (const ModuleWordCheck* check = loaded.load(std::memory_order_acquire)) return check;
  const std::lock_guard lock(loading);
  if (const ModuleWordCheck* check = loaded.load(std::memory_order_relaxed)) return check;
  const ModuleWordCheck* check = load(whyNot).release();
  if (check) loaded.store(check, std::memory_order_release);
  return check;
}

}  // namespace dotaru::python
