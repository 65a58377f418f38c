#include "DotaruCore/AppCatalog.h"

#include <unicode/coll.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "DotaruCore/Text.h"

namespace dotaru::AppCatalog {
namespace {

// Case-insensitive collation of the Turkish alphabet (ı before i), made once.
const icu::Collator* turkishCollator() {
  static const std::unique_ptr<icu::Collator> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale("tr"), status));
    if (U_FAILURE(status)) return std::unique_ptr<icu::Collator>();
    c->setStrength(icu::Collator::SECONDARY);
    c->setAttribute(UCOL_NORMALIZATION_MODE, UCOL_ON, status);
    return c;
  }();
  return collator.get();
}

bool nameLess(const std::string& a, const std::string& b) {
  const icu::Collator* collator = turkishCollator();
  if (!collator) return text::scalarLess(a, b);
  UErrorCode status = U_ZERO_ERROR;
  return collator->compareUTF8(a, b, status) == UCOL_LESS;
}

// The text as the search compares it: lower case under Turkish rules (I to ı, İ to i),
// case-folded, without accents (every nonspacing mark after decomposition is dropped), and
// with ı as i: people who type without Turkish letters search "isik" for "Işık".
void appendFoldWithICU(std::string_view s, std::string& out) {
  const std::string lower = text::lowerTurkish(text::sanitizeUtf8(s));
  icu::UnicodeString folded = icu::UnicodeString::fromUTF8(lower).foldCase();
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  if (U_SUCCESS(status)) folded = nfd->normalize(folded, status);
  if (U_FAILURE(status)) {
    out += lower;
    return;
  }
  for (int32_t i = 0; i < folded.length();) {
    const UChar32 c = folded.char32At(i);
    i += U16_LENGTH(c);
    if (u_charType(c) != U_NON_SPACING_MARK) text::appendUtf8(out, c == 0x131 ? U'i' : static_cast<char32_t>(c));
  }
}

// The fold of each Latin letter on its own, made once by the ICU path. Below U+0250 no scalar
// is a combining mark, and Turkish lower-casing only looks at the context of I before a
// combining dot, so a text of these scalars folds one scalar at a time.
constexpr char32_t latinEnd = 0x250;

const std::vector<std::string>& latinFolds() {
  static const std::vector<std::string> folds = [] {
    std::vector<std::string> f(latinEnd);
    for (char32_t c = 0; c < latinEnd; ++c) {
      std::string one;
      text::appendUtf8(one, c);
      appendFoldWithICU(one, f[c]);
    }
    return f;
  }();
  return folds;
}

// Names are folded on every keystroke: Latin text, by far the most common, takes the table.
void appendSearchFold(std::string_view s, std::string& out) {
  const std::vector<std::string>& folds = latinFolds();
  const std::size_t start = out.size();
  for (std::size_t i = 0; i < s.size();) {
    const char32_t c = text::decodeScalar(s, i);
    if (c >= latinEnd) {
      out.resize(start);
      appendFoldWithICU(s, out);
      return;
    }
    out += folds[c];
  }
}

// Matches names against one query; the buffer is reused from name to name.
class NameFilter {
 public:
  explicit NameFilter(std::string_view query) : all_(query.empty()) { appendSearchFold(query, query_); }

  bool matches(std::string_view name) {
    if (all_) return true;
    if (query_.empty()) return false;  // a query of accents alone
    name_.clear();
    appendSearchFold(name, name_);
    return name_.find(query_) != std::string::npos;
  }

 private:
  bool all_;
  std::string query_;
  std::string name_;
};

}  // namespace

std::vector<AppEntry> merge(const std::vector<AppEntry>& entries) {
  std::vector<AppEntry> kept;
  std::unordered_set<std::string_view> seen;  // desktop entry IDs already kept
  for (const AppEntry& entry : entries)
    if (!entry.bundleID.empty() && seen.insert(entry.bundleID).second) kept.push_back(entry);
  // Sort once by precomputed NFC keys rather than normalising in every comparison.
  std::vector<std::pair<std::string, std::size_t>> keys;
  keys.reserve(kept.size());
  for (std::size_t i = 0; i < kept.size(); ++i) keys.emplace_back(text::nfc(kept[i].path), i);
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<AppEntry> sorted;
  sorted.reserve(kept.size());
  for (const auto& key : keys) sorted.push_back(std::move(kept[key.second]));
  return sorted;
}

std::vector<AppRow> rows(const std::vector<AppEntry>& installed, const std::map<std::string, std::string>& enabled,
                         std::string_view query) {
  NameFilter filter(query);
  std::unordered_map<std::string_view, const AppEntry*> installedEnabled;  // the first entry given stays
  std::vector<const AppEntry*> others;
  for (const AppEntry& entry : installed) {
    if (enabled.contains(entry.bundleID))
      installedEnabled.try_emplace(entry.bundleID, &entry);
    else if (filter.matches(entry.name))
      others.push_back(&entry);
  }

  std::vector<AppRow> result;
  for (const auto& [bundleID, storedName] : enabled) {
    const auto it = installedEnabled.find(bundleID);
    const AppEntry* entry = it == installedEnabled.end() ? nullptr : it->second;
    const std::string& name = entry ? entry->name : storedName;
    if (!filter.matches(name)) continue;
    result.push_back({bundleID, name, entry ? std::optional(entry->path) : std::nullopt, true});
  }
  // Filtering before sorting keeps the same rows in the same order: the sorts are stable.
  std::stable_sort(result.begin(), result.end(),
                   [](const AppRow& a, const AppRow& b) { return nameLess(a.name, b.name); });
  std::stable_sort(others.begin(), others.end(),
                   [](const AppEntry* a, const AppEntry* b) { return nameLess(a->name, b->name); });
  result.reserve(result.size() + others.size());
  for (const AppEntry* entry : others) result.push_back({entry->bundleID, entry->name, entry->path, false});
  return result;
}

}  // namespace dotaru::AppCatalog
