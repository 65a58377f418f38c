#include "python/ReusingConverter.h"

namespace dotaru::python {

// Deasciifier::convert's own steps for a text that is valid and not large; a large one it
// converts in batches of its own.
std::string_view ReusingConverter::deasciify(std::string_view text) {
  if (text.size() > Deasciifier::largeText) return out_ = deasciifier_.convert(text);
  cells_.clear();
  irregular_.clear();
  Deasciifier::appendCells(text, cells_, &irregular_);
  deasciifier_.decide(cells_, 0, cells_.size());
  out_.clear();
  Deasciifier::render(text, irregular_, cells_.data(), cells_.size(), out_);
  return out_;
}

std::string_view ReusingConverter::convert(std::string_view text) {
  const std::string_view decided = deasciify(text);
  if (!check_) return decided;
  checked_.clear();
  check_->checkText(text, decided, checked_);
  return checked_;
}

}  // namespace dotaru::python
