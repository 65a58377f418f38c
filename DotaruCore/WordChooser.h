#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "DotaruCore/WordCheck.h"
#include "DotaruCore/WordCollections.h"
#include "DotaruCore/WordFrequencies.h"

namespace dotaru {

// The word check's second stage: given a finished word as it was typed and as the deasciifier
// decided it, the final word. It may change only the letters the deasciifier decided (typed
// ASCII c g i o s u and their capitals), each to its other form, so the final word always folds
// to what was typed; every other character stays as the deasciifier left it.
//
// For each run of letters (after an apostrophe, a suffix such as the "nin" of Türkiye'nin is left
// as decided, and the part before it is checked; before an apostrophe and letters without a vowel,
// as in don't, the run is English and stays as typed): an acronym (all capitals, up to five
// letters) keeps the decided word when the Turkish dictionary accepts it (DOĞRU) and is left as
// typed otherwise (URL, API, POSIX); any other run goes through these steps:
//  1. a variant much more frequent than the decided one in the frequency list wins (the list
//     overrides the dictionary both ways: öntanımlı, which it lacks; şaklı, which it accepts),
//     by a wider margin when the dictionary accepts the decided word (on against ön), and not
//     against a word English accepts as typed unless the Turkish dictionary accepts the variant;
//  2. else the decided word stays when it is Turkish: in the list, or accepted by the Turkish
//     dictionary;
//  3. else a CamelCase word whose parts are Turkish and none English as typed keeps the decided
//     word (onuAygıtlar); any other CamelCase word, or a word the English dictionary accepts as
//     typed while the Turkish one does not (Open, Apache), stays as typed;
//  4. else the Turkish variant with the fewest letters changed from the decided one (at most
//     three; the more frequent among equals);
//  5. else the decided word: sending unknown words back to ASCII breaks more than it mends.
//
// The user's dictionary comes first, and stays the caller's: a typing path looks up the word's
// spelling and the ignored words, runs the deasciifier, then hands the typed word and the
// deasciifier's word to choose(), and rewrites to its answer. The word to give back on an undo is
// still the typed one; see finish() for that order in one call.
//
// Pure: it keeps nothing between words. The checks it is given are asked from the calling
// thread only.
class WordChooser {
 public:
  struct Rules {
    int maxChangedLetters = 3;      // of the variants searched in step 4
    int maxLookups = 128;           // dictionary lookups of step 4 for one run of letters
    std::uint32_t minCount = 5;     // step 1: the variant is seen this often at least,
    std::uint32_t minRatio = 5;     // and this many times as often as the decided word
    // Against a decided word the Turkish dictionary accepts: seen this often at least, and this
    // many times as often.
    std::uint32_t minCountOverAccepted = 10;
    std::uint32_t minRatioOverAccepted = 20;
    std::size_t longestAcronym = 5; // letters
  };

  // english and frequencies may be null (their steps are skipped); the checks and the list must
  // outlive the chooser.
  WordChooser(const WordCheck& turkish, const WordCheck* english, const WordFrequencies* frequencies);
  WordChooser(const WordCheck& turkish, const WordCheck* english, const WordFrequencies* frequencies, Rules rules);

  // typed and decided: UTF-8 of the same characters, the deasciifier's toggles aside (else the
  // decided word is returned as it is).
  std::string choose(std::string_view typed, std::string_view decided) const;

  // The user's words first: the typed word when it is ignored, the user's spelling when there is
  // one, else choose().
  std::string finish(std::string_view typed, std::string_view decided, const WordSet& ignored,
                     const SpellingMap& spellings) const;

  // Dictionary lookups made since the chooser was built (for the benchmarks).
  std::size_t lookups() const { return lookups_; }

 private:
  void chooseRun(const char32_t* typed, char32_t* word, const std::vector<std::size_t>& flippable,
                 std::size_t length) const;
  bool frequentVariant(const char32_t* typed, char32_t* word, const std::vector<std::size_t>& flippable,
                       std::size_t length) const;
  bool accepts(const WordCheck& check, const char32_t* word, std::size_t length) const;
  // How often the word occurs in the frequency list, in any case; 0 without a list.
  std::uint32_t frequency(const char32_t* word, std::size_t length) const;
  // In the frequency list or accepted by the Turkish dictionary.
  bool isTurkish(const char32_t* word, std::size_t length) const;
  // Each part of a CamelCase word is Turkish to the dictionary and not English as typed
  // (onuAygıtlar: a space lost; not SuperTab).
  bool partsAreTurkish(const char32_t* typed, const char32_t* word, std::size_t length) const;

  const WordCheck& turkish_;
  const WordCheck* english_;
  const WordFrequencies* frequencies_;
  Rules rules_;
  mutable std::size_t lookups_ = 0;
  mutable std::string utf8_;                // scratch
  mutable std::vector<WordFrequencies::Variant> variants_;
};

}  // namespace dotaru
