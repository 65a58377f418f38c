#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DotaruCore/Deasciifier.h"
#include "DotaruCore/KeyInput.h"
#include "DotaruCore/KeyOutcome.h"
#include "DotaruCore/WordChooser.h"
#include "DotaruCore/WordCollections.h"

namespace dotaru {

// The optional word check's chooser, shared by its owner with the dictionaries behind it.
using SharedWordChooser = std::shared_ptr<const WordChooser>;

// The per-keystroke state machine: keeps the word being typed and a little text before it, and
// at a word boundary decides whether to rewrite the word. Backspace right after a correction
// undoes it.
class TypingEngine {
 public:
  static constexpr std::size_t leftLimit = 20;

  // The 11 characters that finish a word.
  static bool isBoundary(std::string_view character);
  static const std::vector<std::string>& boundaries();

  explicit TypingEngine(Deasciifier deasciifier);

  // Replaced wholesale by the owner before every key; never null.
  SharedWordSet ignoredWords;
  SharedSpellingMap spellings;
  // The word check, asked about the deasciifier's words only (a spelling of the user's wins, an
  // ignored word stays as typed); null: the deasciifier's word as it is. Used from the thread
  // that hands the keys.
  SharedWordChooser wordChooser;
  const Deasciifier deasciifier;

  KeyOutcome handle(const KeyInput& input);
  // What every frontend does with a key: the user's words and the word check as they are now,
  // then the key.
  KeyOutcome handle(const KeyInput& input, SharedWordSet ignored, SharedSpellingMap ownSpellings,
                    SharedWordChooser chooser = nullptr) {
    ignoredWords = std::move(ignored);
    spellings = std::move(ownSpellings);
    wordChooser = std::move(chooser);
    return handle(input);
  }
  void reset();

 private:
  struct Character {
    std::string text;
    char32_t cell;
  };
  struct Correction {
    std::string text;
    std::vector<std::string> characters;
  };
  struct PendingUndo {
    std::string original;
    std::string corrected;
    std::size_t prefix;
  };

  KeyOutcome finishWord(const std::string& boundary);
  KeyOutcome undo(const PendingUndo& pending);
  std::optional<Correction> correction(const std::string& typed);
  Correction deasciified() const;
  bool wordIsSimple() const;
  void appendLeft(std::string_view text);
  void appendLeft(const std::vector<std::string>& characters);
  void trimLeft();
  static Character makeCharacter(std::string_view text);

  std::vector<Character> word_;
  std::deque<Character> left_;  // at most leftLimit, trimmed at the front
  std::optional<PendingUndo> pendingUndo_;
  bool suppressWord_ = false;
};

}  // namespace dotaru
