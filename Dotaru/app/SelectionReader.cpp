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

Async<std::optional<std::string>> SelectionReader::readViaCopy(KeyPoster& poster) {
  const Clipboard::Contents saved = clipboard_.save();
  const auto before = clipboard_.changeCount();
  poster.injector().post({KeyStroke::copyShortcut()});

  bool copied = false;
  for (int check = 0; check < copyChecks && !copied; ++check) {
    co_await Sleep{scheduler_, copyCheckInterval};
    copied = clipboard_.changeCount() != before;
  }
  if (!copied) co_return std::nullopt;

  auto text = clipboard_.plainText();
  clipboard_.restore(saved);
  co_return text;
}

Async<std::optional<SelectionReader::Selection>> SelectionReader::read(KeyPoster& poster) {
  if (auto selection = readViaAccessibility(); selection && !selection->text.empty()) co_return selection;
  auto copied = co_await readViaCopy(poster);
  if (!copied || copied->empty()) co_return std::nullopt;
  co_return Selection{std::move(*copied), false};
}

}  // namespace dotaru
