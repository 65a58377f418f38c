// A desktop entry read from any bytes: only UTF-8 whose first group is the main group is taken,
// every value read from it is UTF-8, and a copy answers like the original after it is gone.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Dotaru/xdg/DesktopEntry.h"
#include "DotaruCore/Text.h"
#include "fuzz/Check.h"

namespace {

using dotaru::DesktopEntry;

// Everything the installed applications scan reads from an entry, in one text.
std::string everything(const DesktopEntry& entry) {
  static const std::vector<std::string> locales = DesktopEntry::localeFallbacks("tr_TR.UTF-8@latin");
  std::string out = entry.type() + '\n' + entry.name(locales) + '\n' + entry.name({}) + '\n' + entry.icon() +
                    '\n' + entry.exec() + '\n' + entry.tryExec() + '\n' + entry.startupWMClass() + '\n' +
                    entry.executable() + '\n' + (entry.hidden() ? "hidden" : "") + (entry.noDisplay() ? "none" : "");
  for (const auto& argument : entry.execArguments()) out += argument + '\0';
  for (const auto& group : entry.groups()) out += group + '\n';
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<DesktopEntry> entry = DesktopEntry::parse(text);
  (void)DesktopEntry::localeFallbacks(text);
  if (!entry) return 0;

  FUZZ_CHECK(dotaru::text::isValidUtf8(text));
  FUZZ_CHECK(!entry->groups().empty() && entry->groups().front() == "Desktop Entry");
  const std::string read = everything(*entry);
  FUZZ_CHECK(dotaru::text::isValidUtf8(read));

  const DesktopEntry copy = *entry;
  entry.reset();
  FUZZ_CHECK(everything(copy) == read);
  return 0;
}
