#include <gtest/gtest.h>

#include "DotaruCore/WordChooser.h"
#include "DotaruCore/WordFrequencies.h"
#include "tests/core/FakeWordCheck.h"

namespace dotaru {
namespace {

using test::FakeWordCheck;

const FakeWordCheck turkish{"Türkiye", "açar", "DOĞRU", "türü", "turu", "şaklı", "dolayışıyla", "çat", "ör", "öpen",
                            "ön", "on", "ızgara", "kısmı", "Öpen", "sığ", "dön", "yi", "onu",
                            "Aygıtlar", "Süper", "Tab", "İnstall"};
const FakeWordCheck english{"Open", "cat", "or", "URL", "Apache", "rsync", "don", "Super", "Tab", "If", "Install"};
// Built on first use, not while the program starts: the deasciifier's tables must not be made
// before the pattern table's symbols are.
const WordFrequencies& list() {
  static const WordFrequencies instance = WordFrequencies::fromTsv(
      "öntanımlı\t698\nontanımlı\t1\nönizleme\t57\ntürü\t420\nturu\t2\nsaklı\t14\ndolayısıyla\t3\n"
      "ön\t276\non\t26\nsıg\t9\nkısmi\t6\nif\t40\ninstall\t30\n");
  return instance;
}

struct Case {
  const char* typed;
  const char* decided;  // by the deasciifier
  const char* expected;
};

class WordChooserCases : public ::testing::TestWithParam<Case> {};

TEST_P(WordChooserCases, ChoosesTheFinalWord) {
  const WordChooser chooser(turkish, &english, &list());
  const Case& c = GetParam();
  EXPECT_EQ(chooser.choose(c.typed, c.decided), c.expected) << c.typed << " decided as " << c.decided;
}

INSTANTIATE_TEST_SUITE_P(
    Table, WordChooserCases,
    ::testing::Values(
        // The decided word stays when the dictionary or the list knows it.
        Case{"acar", "açar", "açar"}, Case{"Turkiye'nin", "Türkiye'nin", "Türkiye'nin"}, Case{"saklı", "saklı", "saklı"},
        Case{"sakli", "saklı", "saklı"}, Case{"DOGRU", "DOĞRU", "DOĞRU"}, Case{"cat", "çat", "çat"},
        // Nothing to decide: copied.
        Case{"kelebek", "kelebek", "kelebek"}, Case{"", "", ""},
        // Much more frequent variants win over the dictionary and its gaps.
        Case{"ontanimli", "ontanımlı", "öntanımlı"}, Case{"Onizleme", "Onizleme", "Önizleme"},
        Case{"sakli", "şaklı", "saklı"}, Case{"turu", "turu", "türü"},
        // ...by a wider margin when the dictionary accepts the decided word.
        Case{"on", "on", "on"}, Case{"sig", "sığ", "sığ"},
        // Rejected words: the nearest accepted variant.
        Case{"acar", "acar", "açar"}, Case{"izgara", "izgara", "ızgara"}, Case{"kismi", "kismi", "kısmi"},
        Case{"dolayisiyla", "dolayisiyla", "dolayısıyla"},
        // Left as typed: acronyms, CamelCase, English words Turkish does not know.
        Case{"URL", "ÜRL", "URL"}, Case{"API", "APİ", "API"}, Case{"POSIX", "POSİX", "POSIX"},
        Case{"OpenOffice", "ÖpenÖffice", "OpenOffice"}, Case{"Apache", "Apaçhe", "Apache"},
        Case{"Open", "Open", "Open"}, Case{"or", "or", "or"},
        // Known to no dictionary: the decided word, never sent back to ASCII.
        Case{"Calc", "Çalç", "Çalç"}, Case{"rsync", "rsynç", "rsync"},
        // Only the decided letters change; the suffix after an apostrophe and hyphenated pieces
        // are their own.
        Case{"Turkiye'nin", "Turkiye'nın", "Türkiye'nın"}, Case{"e-izgara", "e-izgara", "e-ızgara"},
        // ...whatever stands before the apostrophe.
        Case{"6'yi", "6'yı", "6'yı"}, Case{"Tara...'yi", "Tara...'yı", "Tara...'yı"},
        // English around an apostrophe, and against variants only the list knows (it holds
        // untranslated English too); the dictionary's variant still wins there.
        Case{"don't", "dön't", "don't"}, Case{"If", "If", "If"}, Case{"Install", "Install", "İnstall"},
        // Two Turkish words run together keep the decided word; key names stay as typed.
        Case{"onuAygitlar", "onuAygıtlar", "onuAygıtlar"}, Case{"SuperTab", "SüperTab", "SuperTab"},
        // Not the same word: the decided word as it is.
        Case{"acar", "açarlar", "açarlar"}, Case{"abc", "xyz", "xyz"}));

TEST(WordChooser, UserWordsComeFirst) {
  const WordChooser chooser(turkish, &english, &list());
  const WordSet ignored{"izgara"};
  const SpellingMap spellings{{"onizleme", "Önİzleme"}, {"turu", "turu"}};
  EXPECT_EQ(chooser.finish("izgara", "izgara", ignored, spellings), "izgara");
  EXPECT_EQ(chooser.finish("onizleme", "onizleme", ignored, spellings), "Önİzleme");
  EXPECT_EQ(chooser.finish("turu", "turu", ignored, spellings), "turu");
  EXPECT_EQ(chooser.finish("acar", "acar", ignored, spellings), "açar");
}

TEST(WordChooser, WorksWithoutEnglishOrList) {
  const WordChooser chooser(turkish, nullptr, nullptr);
  EXPECT_EQ(chooser.choose("Open", "Open"), "Öpen");
  EXPECT_EQ(chooser.choose("ontanimli", "ontanımlı"), "ontanımlı");
  EXPECT_EQ(chooser.choose("acar", "acar"), "açar");
}

TEST(WordChooser, BoundsTheLookupsOfALongUnknownWord) {
  const FakeWordCheck none{};
  const WordChooser chooser(none, nullptr, nullptr);
  const std::string word = "ciciosuciciosuciciosu";  // 21 decidable letters
  EXPECT_EQ(chooser.choose(word, word), word);
  EXPECT_LE(none.lookups, 1 + WordChooser::Rules{}.maxLookups);
}

}  // namespace
}  // namespace dotaru
