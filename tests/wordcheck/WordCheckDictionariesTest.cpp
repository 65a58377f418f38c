#include <gtest/gtest.h>

#include <filesystem>

#include "wordcheck/WordCheckDictionaries.h"

namespace dotaru {
namespace {

// The system's dictionaries, or a skip where they are not installed.
const WordCheckDictionaries* systemDictionaries() {
  static const std::unique_ptr<WordCheckDictionaries> loaded = [] {
    std::string whyNot;
    return WordCheckDictionaries::load(whyNot);
  }();
  return loaded.get();
}

#define REQUIRE_DICTIONARIES()                                                         \
  if (!systemDictionaries()) GTEST_SKIP() << WordCheckDictionaries::unavailableReason()

TEST(WordCheckDictionaries, MissingDictionariesSayWhichPackage) {
  const auto empty = std::filesystem::temp_directory_path() / "dotaru-no-dictionaries";
  std::filesystem::create_directories(empty);
  EXPECT_EQ(WordCheckDictionaries::unavailableReason({empty}),
            "The Turkish spelling dictionary is not installed (package hunspell-tr).");
  std::string whyNot;
  EXPECT_EQ(WordCheckDictionaries::load(whyNot, {empty}, {empty}), nullptr);
  EXPECT_EQ(whyNot, "The Turkish spelling dictionary is not installed (package hunspell-tr).");
  std::filesystem::remove(empty);
}

TEST(WordCheckDictionaries, TheRealDictionariesAcceptAndReject) {
  REQUIRE_DICTIONARIES();
  const auto& d = *systemDictionaries();
  EXPECT_TRUE(d.turkish().accepts("açılır"));
  EXPECT_TRUE(d.turkish().accepts("Türkiye"));
  EXPECT_FALSE(d.turkish().accepts("acilir"));
  EXPECT_TRUE(d.english().accepts("Open"));
  EXPECT_FALSE(d.english().accepts("açılır"));
  EXPECT_GT(d.frequencies().count("öntanımlı"), 100u);
}

struct Case {
  const char* typed;
  const char* decided;
  const char* expected;
};

class RealWords : public ::testing::TestWithParam<Case> {};

TEST_P(RealWords, AreChosenAsATurkishReaderWould) {
  REQUIRE_DICTIONARIES();
  const WordChooser chooser = systemDictionaries()->chooser();
  const Case& c = GetParam();
  EXPECT_EQ(chooser.choose(c.typed, c.decided), c.expected) << c.typed;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RealWords,
    ::testing::Values(Case{"acilir", "açılır", "açılır"}, Case{"Turkiye'nin", "Türkiye'nin", "Türkiye'nin"},
                      Case{"ontanimli", "ontanımlı", "öntanımlı"}, Case{"onizleme", "onizleme", "önizleme"},
                      Case{"acar", "acar", "açar"}, Case{"izgara", "izgara", "ızgara"},
                      Case{"Impress", "İmpress", "Impress"}, Case{"Apache", "Apaçhe", "Apache"},
                      Case{"URL", "ÜRL", "URL"}, Case{"API", "APİ", "API"}, Case{"POSIX", "POSİX", "POSIX"},
                      Case{"DOGRU", "DOĞRU", "DOĞRU"}, Case{"Open", "Open", "Open"},
                      Case{"OpenOffice", "ÖpenÖffice", "OpenOffice"}, Case{"dolayisiyla", "dolayısıyla", "dolayısıyla"}));

}  // namespace
}  // namespace dotaru
