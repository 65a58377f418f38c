#include "wordcheck/WordCheckDictionaries.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>

#include "DotaruCore/DataFolder.h"

namespace dotaru {
namespace {

struct Dictionary {
  std::filesystem::path aff, dic;
};

// The first folder that holds both files of the dictionary.
std::optional<Dictionary> find(const std::vector<std::filesystem::path>& folders, std::string_view name) {
  for (const auto& folder : folders) {
    Dictionary d{folder / (std::string(name) + ".aff"), folder / (std::string(name) + ".dic")};
    std::error_code error;
    if (std::filesystem::is_regular_file(d.aff, error) && std::filesystem::is_regular_file(d.dic, error)) return d;
  }
  return std::nullopt;
}

std::string missing(std::string_view language, std::string_view package) {
  return "The " + std::string(language) + " spelling dictionary is not installed (package " + std::string(package) +
         ").";
}

}  // namespace

std::vector<std::filesystem::path> WordCheckDictionaries::systemFolders() {
  std::vector<std::filesystem::path> folders;
  if (const char* dicpath = std::getenv("DICPATH")) {
    std::string_view rest = dicpath;
    while (!rest.empty()) {
      const std::size_t colon = std::min(rest.find(':'), rest.size());
      if (colon > 0) folders.emplace_back(rest.substr(0, colon));
      rest.remove_prefix(std::min(colon + 1, rest.size()));
    }
  }
  for (const char* folder : {"/usr/share/hunspell", "/usr/local/share/hunspell", "/usr/share/myspell",
                             "/usr/share/myspell/dicts"})
    folders.emplace_back(folder);
  return folders;
}

std::string WordCheckDictionaries::unavailableReason(const std::vector<std::filesystem::path>& folders) {
  if (!find(folders, turkishName)) return missing("Turkish", "hunspell-tr");
  if (!find(folders, englishName)) return missing("English", "hunspell-en-us");
  return {};
}

std::unique_ptr<WordCheckDictionaries> WordCheckDictionaries::load(std::string& whyNot) {
  return load(whyNot, systemFolders(), DataFolder::candidates());
}

std::unique_ptr<WordCheckDictionaries> WordCheckDictionaries::load(
    std::string& whyNot, const std::vector<std::filesystem::path>& folders,
    const std::vector<std::filesystem::path>& dataFolders) {
  whyNot = unavailableReason(folders);
  if (!whyNot.empty()) return nullptr;
  std::unique_ptr<WordCheckDictionaries> loaded(new WordCheckDictionaries);
  const auto turkish = find(folders, turkishName);
  const auto english = find(folders, englishName);
  loaded->turkish_ = HunspellWordCheck::open(turkish->aff, turkish->dic);
  loaded->english_ = HunspellWordCheck::open(english->aff, english->dic);
  if (!loaded->turkish_ || !loaded->english_) {
    whyNot = "A spelling dictionary cannot be read (" + (loaded->turkish_ ? english : turkish)->dic.string() + ").";
    return nullptr;
  }
  std::string error;
  loaded->frequencies_ = WordFrequencies::load(dataFolders, error);
  if (!loaded->frequencies_) {
    whyNot = "Dotaru's word-frequency list is missing: " + error;
    return nullptr;
  }
  return loaded;
}

}  // namespace dotaru
