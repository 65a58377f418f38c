// DeasciifyStream fed a text in pieces cut anywhere (inside a UTF-8 sequence too), in batches of
// any size, writes exactly what Deasciifier::convert makes of the whole text.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "DotaruCore/DeasciifyStream.h"
#include "DotaruCore/Text.h"
#include "fuzz/Check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const dotaru::Deasciifier deasciifier(dotaru::PatternTable::shared());
  FuzzedDataProvider in(data, size);
  const std::size_t batchBytes = in.ConsumeIntegralInRange<std::size_t>(1, 300);
  const std::string cuts = in.ConsumeBytesAsString(in.ConsumeIntegralInRange<std::size_t>(0, 32));
  // The stream takes valid UTF-8.
  const std::string text = dotaru::text::sanitizeUtf8(in.ConsumeRemainingBytesAsString());

  dotaru::DeasciifyStream stream(deasciifier, batchBytes);
  std::string out;
  std::size_t at = 0;
  for (std::size_t i = 0; at < text.size(); ++i) {
    // Piece sizes from the input; after them, what is left in one piece.
    const std::size_t piece = i < cuts.size() ? static_cast<unsigned char>(cuts[i]) : text.size() - at;
    stream.write(std::string_view(text).substr(at, piece), out);
    at += std::min(piece, text.size() - at);
  }
  stream.finish(out);
  FUZZ_CHECK(out == deasciifier.convert(text));
  return 0;
}
