/*
 * Tests whether selected text is a single typed word, with Settings::isValidTypedWord as the
 * judge. restoration goes through replaceable first, so both put the same conditions on text that
 * is to be typed over.
 */
#include "DotaruCore/SelectionWord.h"

#include "DotaruCore/Deasciifier.h"
#include "DotaruCore/Settings.h"
#include "DotaruCore/Text.h"

namespace dotaru::SelectionWord {

std::optional<std::string> word(std::string_view from) {
  if (!Settings::isValidTypedWord(from)) return std::nullopt;
  return text::trimmed(from);
}

std::optional<std::string> replaceable(std::string_view selection, bool canReplace) {
  if (!canReplace || !Settings::isValidTypedWord(selection) || text::trimmed(selection) != selection)
    return std::nullopt;
  return std::string(selection);
}

std::optional<std::string> restoration(std::string_view selection, bool canReplace) {
  if (!replaceable(selection, canReplace)) return std::nullopt;
  // The selection has nothing to trim by now, so a difference can only come from asciify.
  std::string typed = Deasciifier::asciify(selection);
  if (typed == selection) return std::nullopt;
  return typed;
}

}  // namespace dotaru::SelectionWord
