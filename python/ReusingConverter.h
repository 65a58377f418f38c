#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "DotaruCore/Deasciifier.h"

namespace dotaru::python {

// One worker's engine: Deasciifier::convert with the same result, keeping its buffers from one
// text to the next, so that a stream of short texts costs no allocation but the result's.
class ReusingConverter {
 public:
  explicit ReusingConverter(const Deasciifier& deasciifier) : deasciifier_(deasciifier) {}

  // The text must be valid UTF-8.
  std::string convert(std::string_view text);

 private:
  Deasciifier deasciifier_;
  std::u32string cells_;
  std::vector<std::size_t> irregular_;
};

}  // namespace dotaru::python
