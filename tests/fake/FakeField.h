#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dotaru::fake {

// A text field: a text, a caret and a selection, edited the way a person's keys edit it.
class FakeField {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string text);
  std::string selectedText() const { return text_.substr(begin_, end_ - begin_); }

  // The caret's byte offset (the selection's end).
  std::size_t caret() const { return end_; }
  // Replaces bytes [begin, end) with `text`, as an edit through accessibility does: the caret and
  // the selection stay with the characters they were at.
  void replace(std::size_t begin, std::size_t end, std::string_view text);

  // Puts the caret at a byte offset.
  void placeCaret(std::size_t offset);
  // Selects the first occurrence of part; false when there is none.
  bool select(std::string_view part);

  // Replaces the selection, or inserts at the caret.
  void insert(std::string_view characters);
  // Deletes the selection, or the character before the caret.
  void deleteBackward();

 private:
  std::string text_;
  std::size_t begin_ = 0;  // selection [begin_, end_); the caret when empty
  std::size_t end_ = 0;
};

}  // namespace dotaru::fake
