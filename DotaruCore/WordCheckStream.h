#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "DotaruCore/WordChooser.h"

namespace dotaru {

// The word check over a text that streams through the deasciifier (the command line's
// --check-words). The deasciifier changes characters one for one, so its output lines up with
// its input character by character: the stream is given both, in pieces of any size, and hands
// each word (a run of letters and apostrophes) with its typed form to the chooser. Everything
// between words is copied from the deasciifier's output.
//
// The typed text must come ahead of the deasciifier's output for it. Memory is bounded by what
// the deasciifier holds back: a word longer than longestWord characters is copied unchecked.
// The result depends on the text only, however it is cut.
class WordCheckStream {
 public:
  static constexpr std::size_t longestWord = 64;  // characters

  explicit WordCheckStream(const WordChooser& chooser);

  // The typed text (valid UTF-8; a piece may end inside a sequence).
  void typed(std::string_view bytes);
  // The deasciifier's output for the typed text so far, or part of it; writes the checked text
  // that is final to out.
  void decided(std::string_view bytes, std::string& out);
  // The end of the text: writes the rest.
  void finish(std::string& out);

 private:
  void endWord(std::string& out);

  const WordChooser& chooser_;
  std::string typed_;            // typed bytes not yet lined up, from typedStart_
  std::size_t typedStart_ = 0;
  std::string decidedCarry_;     // the start of a sequence cut by the last piece
  std::string wordTyped_, wordDecided_;
  std::size_t wordLength_ = 0;   // characters in the word so far
  bool tooLong_ = false;         // the word is past longestWord: copied as it comes
  // Words already decided: running text repeats its words, and the chooser's lookups cost
  // microseconds. Emptied when full.
  std::unordered_map<std::string, std::string> memo_;
  std::string memoKey_;
};

}  // namespace dotaru
