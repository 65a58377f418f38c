/*
 * Keeps a text with a selection as two byte offsets, equal when there is only a caret, and moves
 * both along with each edit.
 */
#include "tests/fake/FakeField.h"

#include <algorithm>
#include <vector>

#include "DotaruCore/Text.h"

namespace dotaru::fake {

void FakeField::setText(std::string text) {
  text_ = std::move(text);
  begin_ = end_ = text_.size();
}

void FakeField::replace(std::size_t begin, std::size_t end, std::string_view text) {
  // Offsets at or after the replaced range shift by the length difference, and those inside fall
  // back to its start: replacing 2 to 5 with four bytes turns 8 into 9 and 3 into 2.
  const auto shifted = [&](std::size_t offset) {
    if (offset >= end) return offset - (end - begin) + text.size();
    return std::min(offset, begin);
  };
  begin_ = shifted(begin_);
  end_ = shifted(end_);
  text_.replace(begin, end - begin, text);
}

void FakeField::placeCaret(std::size_t offset) { begin_ = end_ = std::min(offset, text_.size()); }

bool FakeField::select(std::string_view part) {
  const auto at = text_.find(part);
  if (at == std::string::npos) return false;
  begin_ = at;
  end_ = at + part.size();
  return true;
}

void FakeField::insert(std::string_view characters) {
  text_.replace(begin_, end_ - begin_, characters);
  begin_ = end_ = begin_ + characters.size();
}

void FakeField::deleteBackward() {
  if (begin_ == end_) {
    std::vector<std::size_t> ends;
    text::characterEnds(std::string_view(text_).substr(0, begin_), ends);
    if (ends.empty()) return;
    // The second-to-last end is where the last character starts: "aé" has ends 1 and 3, so bytes 1
    // to 3 are erased.
    begin_ = ends.size() > 1 ? ends[ends.size() - 2] : 0;
  }
  text_.erase(begin_, end_ - begin_);
  end_ = begin_;
}

}  // namespace dotaru::fake
