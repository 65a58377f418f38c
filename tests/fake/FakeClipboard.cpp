/*
 * Finds plain text by scanning the held formats, and counts each replacement, even with identical
 * contents, as a change.
 */
#include "tests/fake/FakeClipboard.h"

namespace dotaru::fake {

std::optional<std::string> FakeClipboard::plainText() const {
  for (const auto& [format, data] : contents_)
    if (format == plainTextFormat) return data;
  return std::nullopt;
}

void FakeClipboard::set(Contents contents) {
  contents_ = std::move(contents);
  ++changeCount_;
}

}  // namespace dotaru::fake
