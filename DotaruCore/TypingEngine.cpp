#include "DotaruCore/TypingEngine.h"

#include <algorithm>

#include "DotaruCore/Text.h"
#include "DotaruCore/TokenFilter.h"

namespace dotaru {
namespace {

// One scalar below U+0180 (ASCII, Latin-1, Latin Extended-A): composition leaves it as it is.
bool composedAlone(std::string_view c) {
  return c.size() == 1 || (c.size() == 2 && static_cast<unsigned char>(c[0]) >= 0xC2 &&
                           static_cast<unsigned char>(c[0]) <= 0xC5);
}

// Composition is skipped when both are low single scalars, since two different ones are never
// canonically equal. Otherwise ç and a c with a combining cedilla count as the same.
bool sameCharacter(std::string_view a, std::string_view b) {
  if (a == b) return true;
  if (composedAlone(a) && composedAlone(b)) return false;
  return text::nfc(a) == text::nfc(b);
}

// Longest common prefix of two character lists, in characters.
std::size_t commonPrefix(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::size_t p = 0;
  while (p < a.size() && p < b.size() && sameCharacter(a[p], b[p])) ++p;
  return p;
}

std::string joined(const std::vector<std::string>& characters, std::size_t from) {
  std::string out;
  for (std::size_t i = from; i < characters.size(); ++i) out += characters[i];
  return out;
}

// The spelling with the case of the typed word: all capitals, a capital first letter, or as written.
std::string withCaseOf(const std::string& spelling, const std::vector<std::string>& typed) {
  std::size_t letters = 0;
  bool allUpper = true;
  for (const auto& character : typed) {
    std::size_t i = 0;
    if (!text::isAlphabetic(text::decodeScalar(character, i))) continue;
    ++letters;
    allUpper = allUpper && text::isUppercaseCharacter(character);
  }
  // Two letters are required because a single capital could mean either style; it is then treated
  // as a capital first letter.
  if (letters >= 2 && allUpper) return text::upperTurkish(spelling);
  if (!typed.empty() && text::isUppercaseCharacter(typed.front()) && !spelling.empty()) {
    const auto characters = text::characters(spelling);
    return text::upperTurkish(characters.front()) + joined(characters, 1);
  }
  return spelling;
}

}  // namespace

// Must list the same characters as boundaries(), as neither is derived from the other.
bool TypingEngine::isBoundary(std::string_view c) {
  return c.size() == 1 && (c[0] == ' ' || c[0] == '\r' || c[0] == '.' || c[0] == ',' || c[0] == ';' ||
                           c[0] == ':' || c[0] == '!' || c[0] == '?' || c[0] == ')' || c[0] == '"' || c[0] == '\'');
}

const std::vector<std::string>& TypingEngine::boundaries() {
  // Built at the first call and kept for the program's life, so the returned reference stays
  // valid.
  static const std::vector<std::string> all = {" ", "\r", ".", ",", ";", ":", "!", "?", ")", "\"", "'"};
  return all;
}

// Both collections start empty rather than null, because correction reads them without a check.
TypingEngine::TypingEngine(Deasciifier d)
    : ignoredWords(std::make_shared<const WordSet>()),
      spellings(std::make_shared<const SpellingMap>()),
      deasciifier(d) {}

// Keeps the typed text beside the one cell the deasciifier works on, so a character it leaves
// alone can be put back as typed.
TypingEngine::Character TypingEngine::makeCharacter(std::string_view t) {
  return {std::string(t), Deasciifier::cellOf(t)};
}

// Forgets the typing state but keeps the ignored words and spellings, which belong to the owner.
void TypingEngine::reset() {
  word_.clear();
  left_.clear();
  pendingUndo_.reset();
  suppressWord_ = false;
}

KeyOutcome TypingEngine::handle(const KeyInput& input) {
  // Taken out before the input is looked at, so an undo is possible for the very next input and no
  // later.
  std::optional<PendingUndo> pending = std::move(pendingUndo_);
  pendingUndo_.reset();
  switch (input.kind) {
    case KeyInput::Kind::reset:
      reset();
      return {};
    case KeyInput::Kind::text:
      if (isBoundary(input.character)) return finishWord(input.character);
      word_.push_back(makeCharacter(input.character));
      return {};
    case KeyInput::Kind::backspace:
      if (pending) return undo(*pending);
      // With no word in progress, backspace eats into the context. After "ab " it removes the
      // blank, and a c typed next starts a new word with "ab" to its left.
      if (!word_.empty()) word_.pop_back();
      else if (!left_.empty()) left_.pop_back();
      return {};
  }
  return {};
}

// Runs for a boundary without a word too, as when two blanks follow each other; the boundary then
// simply joins the context.
KeyOutcome TypingEngine::finishWord(const std::string& boundary) {
  std::string typed;
  for (const auto& c : word_) typed += c.text;
  KeyOutcome outcome;
  bool corrected = false;
  if (!word_.empty() && !suppressWord_) {
    if (auto found = correction(typed); found && found->text != typed) {
      std::vector<std::string> typedCharacters;
      typedCharacters.reserve(word_.size());
      for (const auto& c : word_) typedCharacters.push_back(c.text);
      const auto& correctedCharacters = found->characters;
      const std::size_t p = commonPrefix(typedCharacters, correctedCharacters);
      // The texts may differ in bytes yet match character by character after composition; such a
      // word is left alone.
      if (correctedCharacters.size() != typedCharacters.size() || p != typedCharacters.size()) {
        // For "guzel" corrected to "güzel" the shared prefix is one character, so four are deleted
        // and "üzel" is typed. The boundary has not reached the application yet, hence the key is
        // forwarded after the rewrite.
        outcome.action = TapAction::rewrite(static_cast<int>(word_.size() - p), joined(correctedCharacters, p), true);
        // After Return the application may already have acted on it: no undo.
        if (boundary != "\r") pendingUndo_ = PendingUndo{typed, found->text, p};
        appendLeft(correctedCharacters);
        corrected = true;
      }
    }
  }
  if (!corrected) {
    // A simple word moves over with its cells as they are. Any other is split afresh, since marks
    // typed apart may join the letter before them.
    if (wordIsSimple()) {
      left_.insert(left_.end(), word_.begin(), word_.end());
      trimLeft();
    } else {
      appendLeft(typed);
    }
  }
  appendLeft(boundary);
  word_.clear();
  // Suppression after an undo covers one word; the next is corrected as usual.
  suppressWord_ = false;
  return outcome;
}

std::optional<TypingEngine::Correction> TypingEngine::correction(const std::string& typed) {
  const std::string key = TokenFilter::spellingKey(typed);
  if (const auto found = spellings->find(key); found != spellings->end()) {
    std::vector<std::string> typedCharacters;
    for (const auto& c : word_) typedCharacters.push_back(c.text);
    std::string text = withCaseOf(found->second, typedCharacters);
    auto characters = text::characters(text);
    return Correction{std::move(text), std::move(characters)};
  }
  if (!TokenFilter::looksLikeWord(typed) || ignoredWords->contains(key)) return std::nullopt;
  Correction decided = deasciified();
  if (!wordChooser) return decided;
  // The chooser only flips letters back and forth, so the characters stay the typed keys.
  std::string chosen = wordChooser->choose(typed, decided.text);
  if (chosen == decided.text) return decided;
  auto characters = text::characters(chosen);
  return Correction{std::move(chosen), std::move(characters)};
}

// Every character of the word a single byte or a precomposed Turkish letter: none joins its
// neighbours, so the word's characters are exactly the keys typed, and so are those of its
// deasciified form (whose letters are the same kinds).
bool TypingEngine::wordIsSimple() const {
  // An empty word counts as simple. For two-byte characters the cell decides, as other letters
  // take two bytes as well.
  return std::all_of(word_.begin(), word_.end(), [](const Character& c) {
    if (c.text.size() == 1) return true;
    if (c.text.size() != 2) return false;
    switch (c.cell) {
      case U'ç': case U'Ç': case U'ğ': case U'Ğ': case U'ı': case U'İ':
      case U'ö': case U'Ö': case U'ş': case U'Ş': case U'ü': case U'Ü':
        return true;
      default:
        return false;
    }
  });
}

TypingEngine::Correction TypingEngine::deasciified() const {
  std::u32string cells(left_.size() + word_.size() + 1, U' ');  // the right context is always a single blank
  auto cell = cells.begin();
  // Context, word and blank lie in one row: with 20 characters of context and a word of five there
  // are 26 cells, and decide is given 20 to 25, the end excluded.
  for (const auto& c : left_) *cell++ = c.cell;
  for (const auto& c : word_) *cell++ = c.cell;
  const std::size_t from = left_.size();
  deasciifier.decide(cells, from, from + word_.size());
  Correction out;
  out.characters.reserve(word_.size());
  for (std::size_t i = 0; i < word_.size(); ++i) {
    // Where the cell did not change, the typed bytes are kept instead of being written anew from
    // the cell.
    if (cells[from + i] != word_[i].cell) {
      out.characters.emplace_back();
      text::appendUtf8(out.characters.back(), cells[from + i]);
    } else {
      out.characters.push_back(word_[i].text);
    }
    out.text += out.characters.back();
  }
  // A word of other characters (combining marks typed apart) is segmented as a whole, as shown.
  if (!wordIsSimple()) out.characters = text::characters(out.text);
  return out;
}

KeyOutcome TypingEngine::undo(const PendingUndo& pending) {
  const auto correctedCharacters = text::characters(pending.corrected);
  const auto originalCharacters = text::characters(pending.original);
  KeyOutcome outcome;
  // The extra one is the boundary after the corrected word. For "güzel " this deletes 4 + 1
  // characters and types "uzel" after the remaining g. The backspace is not forwarded, or it would
  // delete one more.
  outcome.action = TapAction::rewrite(static_cast<int>(correctedCharacters.size() - pending.prefix) + 1,
                                      joined(originalCharacters, pending.prefix), false);
  outcome.undoneWord = pending.original;
  word_.clear();
  // The word counts as being typed again, so further letters extend it.
  for (const auto& c : originalCharacters) word_.push_back(makeCharacter(c));
  // Without this the next boundary would make the same correction again.
  suppressWord_ = true;
  const std::size_t drop = correctedCharacters.size() + 1;
  // The context may hold less than the word and its boundary: a word of 25 characters was trimmed
  // to fit, so the count is capped at what is there.
  left_.erase(left_.end() - static_cast<std::ptrdiff_t>(std::min(drop, left_.size())), left_.end());
  return outcome;
}

void TypingEngine::appendLeft(std::string_view t) {
  // A single byte is one character by itself and needs no segmentation; the usual case is the
  // boundary.
  if (t.size() == 1) {
    left_.push_back(makeCharacter(t));
  } else {
    for (auto& c : text::characters(t)) left_.push_back(makeCharacter(c));
  }
  trimLeft();
}

// Takes characters already split, so a corrected word is not segmented a second time.
void TypingEngine::appendLeft(const std::vector<std::string>& characters) {
  for (const auto& c : characters) left_.push_back(makeCharacter(c));
  trimLeft();
}

// Drops the oldest characters first, so the text nearest the next word remains.
void TypingEngine::trimLeft() {
  while (left_.size() > leftLimit) left_.pop_front();
}

}  // namespace dotaru
