// The settings store reading a settings file of any bytes. Reading never loses the file: it
// stays as it was, or (not readable as settings) is moved aside whole. A write afterwards keeps
// every value that was read and adds its own.
#include <fuzzer/FuzzedDataProvider.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DotaruCore/BoundedJson.h"
#include "DotaruCore/JsonFileStore.h"
#include "fuzz/Check.h"

namespace {

namespace fs = std::filesystem;

// A new folder, in memory where the system has a tmpfs: a write flushes. libFuzzer ends without
// running exit handlers, so each input removes its own folder.
fs::path newFolder() {
  const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (base / "dotaru-fuzz-store-XXXXXX").string();
  FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr);
  return pattern;
}

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string value = in.ConsumeBytesAsString(in.ConsumeIntegralInRange<std::size_t>(0, 16));
  const std::string contents = in.ConsumeRemainingBytesAsString();
  const fs::path folder = newFolder();
  const fs::path file = folder / "settings.json";
  std::ofstream(file, std::ios::binary) << contents;

  dotaru::JsonFileStore store(file);
  // The file is kept as it is, or moved aside with every byte.
  std::size_t aside = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!entry.path().filename().string().starts_with("settings.json.unreadable-")) continue;
    ++aside;
    FUZZ_CHECK(readText(entry.path()) == contents);
  }
  FUZZ_CHECK(aside == (fs::exists(file) ? 0u : 1u));
  if (fs::exists(file)) FUZZ_CHECK(readText(file) == contents);

  // What was read, to compare with what a store reads after a write.
  std::vector<std::pair<std::string, std::optional<dotaru::KeyValueStore::Value>>> read;
  if (const auto parsed = dotaru::BoundedJson::parse(contents); parsed && parsed->is_object() && aside == 0)
    for (const auto& [key, ignored] : parsed->items())
      if (key != "fuzz.written") read.emplace_back(key, store.object(key));

  store.setData("fuzz.written", value);
  const dotaru::JsonFileStore reread(file);
  FUZZ_CHECK(reread.data("fuzz.written") == value);
  for (const auto& [key, before] : read) FUZZ_CHECK(reread.object(key) == before);
  fs::remove_all(folder);
  return 0;
}
