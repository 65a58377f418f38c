// Deasciifier::convert on any bytes: valid UTF-8 out, as many characters as went in, only the
// letters c g i o s u (either case) turned into their Turkish partners, and nothing else changed.
#include <cstdint>
#include <string>
#include <string_view>

#include "DotaruCore/Deasciifier.h"
#include "DotaruCore/Text.h"
#include "fuzz/Check.h"

namespace {

// Whether a character of the output may stand where the input had its character.
bool sameOrToggled(std::string_view in, std::string_view out) {
  if (in == out) return true;
  static constexpr std::string_view pairs[][2] = {
      {"c", "ç"}, {"C", "Ç"}, {"g", "ğ"}, {"G", "Ğ"}, {"i", "ı"}, {"I", "İ"},
      {"o", "ö"}, {"O", "Ö"}, {"s", "ş"}, {"S", "Ş"}, {"u", "ü"}, {"U", "Ü"},
  };
  for (const auto& pair : pairs)
    if (in == pair[0] && out == pair[1]) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const dotaru::Deasciifier deasciifier(dotaru::PatternTable::shared());
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string output = deasciifier.convert(input);

  FUZZ_CHECK(dotaru::text::isValidUtf8(output));
  const auto before = dotaru::text::characters(dotaru::text::sanitizeUtf8(input));
  const auto after = dotaru::text::characters(output);
  FUZZ_CHECK(before.size() == after.size());
  for (std::size_t i = 0; i < before.size(); ++i) FUZZ_CHECK(sameOrToggled(before[i], after[i]));
  FUZZ_CHECK(dotaru::Deasciifier::asciify(output) == dotaru::Deasciifier::asciify(input));
  return 0;
}
