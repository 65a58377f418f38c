// The dictionary file read from any bytes: it is read, or refused with one of its two errors;
// what was read is written and read back unchanged.
#include <string>

#include "DotaruCore/DictionaryFile.h"
#include "DotaruCore/Text.h"
#include "fuzz/Check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  dotaru::DictionaryFile file;
  try {
    file = dotaru::DictionaryFile::decode(bytes);
  } catch (const dotaru::DictionaryFileDecodingError&) {
    return 0;
  } catch (const dotaru::DictionaryFileError& error) {
    FUZZ_CHECK(error.version() > dotaru::DictionaryFile::currentVersion);
    return 0;
  }
  FUZZ_CHECK(file.version <= dotaru::DictionaryFile::currentVersion);
  const std::string encoded = file.encoded();
  FUZZ_CHECK(dotaru::text::isValidUtf8(encoded));
  FUZZ_CHECK(dotaru::DictionaryFile::decode(encoded) == file);
  return 0;
}
