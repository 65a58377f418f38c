#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dotaru::python {

// A text laid out as CPython keeps a str (PEP 393): its code points in one, two or four bytes
// each, the largest code point deciding. Made without the interpreter, so that worker threads
// can decode their results; making the str itself is then an allocation and a copy.
struct StrLayout {
  std::size_t offset = 0;  // of the code points in the bytes they were appended to
  std::size_t length = 0;  // in code points
  char32_t maxChar = 0;    // the largest code point, or one as wide (as PyUnicode_New takes it)

  // Bytes a code point takes: 1, 2 or 4.
  std::size_t width() const { return maxChar < 0x100 ? 1 : maxChar < 0x10000 ? 2 : 4; }
};

// Appends the code points of valid UTF-8 to bytes, laid out; returns where and how.
StrLayout appendStrLayout(std::string_view utf8, std::string& bytes);

}  // namespace dotaru::python
