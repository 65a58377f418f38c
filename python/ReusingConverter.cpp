#include "python/ReusingConverter.h"

namespace dotaru::python {

// Deasciifier::convert's own steps for a text that is valid and not large; a large one it
// converts in batches of its own.
std::string ReusingConverter::convert(std::string_view text) {
  if (text.size() > Deasciifier::largeText) return deasciifier_.convert(text);
  cells_.clear();
  irregular_.clear();
  Deasciifier::appendCells(text, cells_, &irregular_);
  deasciifier_.decide(cells_, 0, cells_.size());
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  Deasciifier::render(text, irregular_, cells_.data(), cells_.size(), out);
  return out;
}

}  // namespace dotaru::python
