/*
 * Tries accessibility first and falls back to the published selection, which is polled because its
 * answer comes later. Only the accessibility route can report that the selection is replaceable.
 */
#include "Dotaru/app/SelectionReader.h"

#include "Dotaru/async/Sleep.h"

namespace dotaru {

std::optional<SelectionReader::Selection> SelectionReader::readViaAccessibility() const {
  const auto element = accessibility_.focusedElement();
  if (!element) return std::nullopt;
  auto text = element->selectedText();
  if (!text) return std::nullopt;
  return Selection{std::move(*text), element->isValueSettable()};
}

Async<std::optional<std::string>> SelectionReader::readPublished() {
  if (!published_.request()) co_return std::nullopt;
  for (int check = 0; check < answerChecks; ++check) {
    co_await Sleep{scheduler_, answerCheckInterval};
    if (auto text = published_.answer()) co_return text;
  }
  co_return std::nullopt;
}

Async<std::optional<SelectionReader::Selection>> SelectionReader::read() {
  // An empty text counts as no answer here, so the published selection still gets its turn.
  if (auto selection = readViaAccessibility(); selection && !selection->text.empty()) co_return selection;
  auto published = co_await readPublished();
  if (!published || published->empty()) co_return std::nullopt;
  // A published selection does not tell whether its field can be edited, so it is never offered
  // for replacing.
  co_return Selection{std::move(*published), false};
}

}  // namespace dotaru
