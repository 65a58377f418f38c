#include "wordcheck/HunspellWordCheck.h"

#include <fstream>
#include <string>

#include <hunspell.hxx>

namespace dotaru {

std::unique_ptr<HunspellWordCheck> HunspellWordCheck::open(const std::filesystem::path& aff,
                                                           const std::filesystem::path& dic) {
  // Hunspell reports unreadable files only on standard error and then accepts nothing.
  if (!std::ifstream(aff) || !std::ifstream(dic)) return nullptr;
  return std::unique_ptr<HunspellWordCheck>(
      new HunspellWordCheck(std::make_unique<Hunspell>(aff.c_str(), dic.c_str())));
}

HunspellWordCheck::HunspellWordCheck(std::unique_ptr<Hunspell> hunspell) : hunspell_(std::move(hunspell)) {}

HunspellWordCheck::~HunspellWordCheck() = default;

bool HunspellWordCheck::accepts(std::string_view word) const {
  // Hunspell's own limit; longer words are no words of a dictionary.
  if (word.empty() || word.size() > 360) return false;
  return hunspell_->spell(std::string(word));
}

}  // namespace dotaru
