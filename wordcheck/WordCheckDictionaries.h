#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DotaruCore/WordChooser.h"
#include "DotaruCore/WordFrequencies.h"
#include "wordcheck/HunspellWordCheck.h"

namespace dotaru {

// What the word check needs, loaded together: the Turkish and English hunspell dictionaries the
// system has (hunspell-tr, hunspell-en-us) and Dotaru's word-frequency list. Loading takes about
// a tenth of a second and 40 MB, so a program loads it only while the check is switched on.
class WordCheckDictionaries {
 public:
  static constexpr std::string_view turkishName = "tr_TR";
  static constexpr std::string_view englishName = "en_US";

  // Where the system keeps hunspell dictionaries: $DICPATH's folders first, then the usual ones.
  static std::vector<std::filesystem::path> systemFolders();

  // Why the check cannot work here, in one sentence for the user (a missing dictionary names its
  // package); empty when it can. Looks for the files only: cheap enough for a settings page.
  static std::string unavailableReason(const std::vector<std::filesystem::path>& folders = systemFolders());

  // Everything loaded; null, with whyNot set as unavailableReason() words it, when something is
  // missing or unreadable. dataFolders: where the frequency list is (the engine's data folder).
  static std::unique_ptr<WordCheckDictionaries> load(std::string& whyNot,
                                                     const std::vector<std::filesystem::path>& folders,
                                                     const std::vector<std::filesystem::path>& dataFolders);
  static std::unique_ptr<WordCheckDictionaries> load(std::string& whyNot);

  const WordCheck& turkish() const { return *turkish_; }
  const WordCheck& english() const { return *english_; }
  const WordFrequencies& frequencies() const { return *frequencies_; }
  // A chooser over these; it must not outlive them.
  WordChooser chooser() const { return WordChooser(*turkish_, english_.get(), frequencies_.get()); }

 private:
  WordCheckDictionaries() = default;

  std::unique_ptr<HunspellWordCheck> turkish_;
  std::unique_ptr<HunspellWordCheck> english_;
  std::unique_ptr<const WordFrequencies> frequencies_;
};

}  // namespace dotaru
