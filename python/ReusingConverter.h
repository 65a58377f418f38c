#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "DotaruCore/Deasciifier.h"

namespace dotaru::python {

// One worker's engine: Deasciifier::convert with the same result, keeping its buffers, the
// result's too, from one text to the next, so that a stream of short texts costs no allocation.
class ReusingConverter {
 public:
  explicit ReusingConverter(const Deasciifier& deasciifier) : deasciifier_(deasciifier) {}

  // The text must be valid UTF-8. The result stays valid until the next call.
  std::string_view convert(std::string_view text);

 private:
  Deasciifier deasciifier_;
  std::u32string cells_;
  std::vector<std::size_t> irregular_;
  std::string out_;
};

}  // namespace dotaru::python
