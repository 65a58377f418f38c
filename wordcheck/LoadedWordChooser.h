#pragma once

#include <memory>
#include <string>

#include "DotaruCore/WordChooser.h"
#include "wordcheck/WordCheckDictionaries.h"

namespace dotaru {

// The system's dictionaries loaded, behind a chooser that keeps them: they stay loaded while
// someone holds the chooser, and go with the last holder. Null, with whyNot set, when they cannot
// be loaded.
inline std::shared_ptr<const WordChooser> loadSharedWordChooser(std::string& whyNot) {
  struct Loaded {
    std::shared_ptr<const WordCheckDictionaries> dictionaries;
    WordChooser chooser;
  };
  std::shared_ptr<const WordCheckDictionaries> dictionaries = WordCheckDictionaries::load(whyNot);
  if (!dictionaries) return nullptr;
  auto loaded = std::make_shared<const Loaded>(Loaded{dictionaries, dictionaries->chooser()});
  return std::shared_ptr<const WordChooser>(loaded, &loaded->chooser);
}

}  // namespace dotaru
