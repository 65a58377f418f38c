#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DotaruCore/Deasciifier.h"
#include "DotaruCore/WordChooser.h"
#include "python/ThreadWordCheck.h"

namespace dotaru::python {

// One worker's engine: Deasciifier::convert with the same result, keeping its buffers, the
// result's too, from one text to the next, so that a stream of short texts costs no allocation.
// With the word check, each result is then checked as dotaru-deasciify --check-words checks a
// file of that text alone.
class ReusingConverter {
 public:
  // check: the word check's chooser, copied for this converter's thread; null for none.
  explicit ReusingConverter(const Deasciifier& deasciifier, const WordChooser* check = nullptr)
      : deasciifier_(deasciifier), check_(check ? std::make_unique<ThreadWordCheck>(*check) : nullptr) {}

  // The text must be valid UTF-8. The result stays valid until the next call.
  std::string_view convert(std::string_view text);

 private:
  std::string_view deasciify(std::string_view text);

  Deasciifier deasciifier_;
  std::unique_ptr<ThreadWordCheck> check_;
  std::string checked_;
  std::u32string cells_;
  std::vector<std::size_t> irregular_;
  std::string out_;
};

}  // namespace dotaru::python
