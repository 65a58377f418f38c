#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "DotaruCore/AppCatalog.h"

namespace dotaru {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> paths(const std::vector<AppEntry>& entries) {
  std::vector<std::string> out;
  for (const AppEntry& e : entries) out.push_back(e.path);
  return out;
}

std::vector<std::string> names(const std::vector<AppRow>& rows) {
  std::vector<std::string> out;
  for (const AppRow& r : rows) out.push_back(r.name);
  return out;
}

// ---- merge

TEST(AppCatalogMergeTest, DropsEntriesWithoutIdentifierAndNestedApplications) {
  const std::vector<AppEntry> merged = AppCatalog::merge({
      {"", "Nameless", "/Applications/Nameless.app"},
      {"com.apple.Instruments", "Instruments", "/Applications/Xcode.app/Contents/Applications/Instruments.app"},
      {"com.example.tools", "Tools", "/Applications/Tools/Instruments.app"},
      {"com.example.trailing", "Trailing", "/Applications/Trailing.app/"},
      {"com.example.upper", "Upper", "/opt/Suite.APP/Upper.app"},  // ".app" is compared exactly
  });
  EXPECT_THAT(paths(merged), ElementsAre("/Applications/Tools/Instruments.app", "/Applications/Trailing.app/",
                                         "/opt/Suite.APP/Upper.app"));
}

struct Preference {
  const char* name;
  std::string first, second, winner;
};

void PrintTo(const Preference& p, std::ostream* os) { *os << p.name; }

class AppCatalogPreferenceTest : public testing::TestWithParam<Preference> {};

TEST_P(AppCatalogPreferenceTest, KeepsThePreferredPathPerIdentifier) {
  const Preference& p = GetParam();
  const std::vector<AppEntry> merged =
      AppCatalog::merge({{"com.example.foo", "First", p.first}, {"com.example.foo", "Second", p.second}});
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged[0].path, p.winner);
  EXPECT_EQ(merged[0].name, p.winner == p.first ? "First" : "Second");
}

INSTANTIATE_TEST_SUITE_P(
    Paths, AppCatalogPreferenceTest,
    testing::Values(
        Preference{"ApplicationsWhenSecond", "/Users/someone/Applications/Foo.app", "/Applications/Foo.app",
                   "/Applications/Foo.app"},
        Preference{"ApplicationsWhenFirst", "/Applications/Foo.app", "/Users/someone/Applications/Foo.app",
                   "/Applications/Foo.app"},
        Preference{"SystemOverOther", "/Volumes/Disk/Foo.app", "/System/Applications/Foo.app",
                   "/System/Applications/Foo.app"},
        Preference{"ClassBeforeLength", "/System/Foo.app", "/Applications/Foo.app", "/Applications/Foo.app"},
        Preference{"ShorterInSameClass", "/opt/apps/Foo.app", "/opt/Foo.app", "/opt/Foo.app"},
        Preference{"SameLengthKeepsFirst", "/opt/a/Foo.app", "/opt/b/Foo.app", "/opt/a/Foo.app"},
        Preference{"PrefixWithoutSlashIsOther", "/ApplicationsFoo.app", "/opt/Foo.app", "/opt/Foo.app"},
        Preference{"PrefixInLowerCaseIsOther", "/applications/Foo.app", "/opt/Foo.app", "/opt/Foo.app"},
        // Lengths count characters: the decomposed ü has more bytes and scalars but fewer characters.
        Preference{"LengthInCharacters", "/opt/Muzikk.app", "/opt/Mu\xCC\x88zik.app", "/opt/Mu\xCC\x88zik.app"}),
    [](const testing::TestParamInfo<Preference>& info) { return info.param.name; });

TEST(AppCatalogMergeTest, SortsByScalarOrderOfComposedPaths) {
  const std::vector<AppEntry> merged = AppCatalog::merge({
      {"a", "A", "/System/Applications/A.app"},
      {"e", "É", "/Applications/e\xCC\x81.app"},  // composed, é sorts after every ASCII letter
      {"f", "f", "/Applications/f.app"},
      {"b", "B", "/Applications/B.app"},
      {"x", "X", "/Applications/X.app/"},
      {"xx", "X", "/Applications/X.app"},
  });
  EXPECT_THAT(paths(merged),
              ElementsAre("/Applications/B.app", "/Applications/X.app", "/Applications/X.app/", "/Applications/f.app",
                          "/Applications/e\xCC\x81.app", "/System/Applications/A.app"));
}

// ---- rows

class AppCatalogRowsTest : public testing::Test {
 protected:
  const std::vector<AppEntry> installed = {
      {"net.whatsapp.WhatsApp", "WhatsApp", "/Applications/WhatsApp.app"},
      {"com.apple.iCal", "Calendar", "/System/Applications/Calendar.app"},
      {"com.apple.iMovie", "iMovie", "/Applications/iMovie.app"},
      {"com.burbn.instagram", "Instagram", "/Applications/Instagram.app"},
      {"org.example.muzik", "Müzik", "/Applications/Müzik.app"},
      {"org.example.cizim", "Çizim", "/Applications/Çizim.app"},
      {"com.microsoft.VSCode", "Visual Studio Code", "/Applications/Visual Studio Code.app"},
      {"org.example.dropbox", "Dropbox", "/Applications/Dropbox.app"},
  };
};

TEST_F(AppCatalogRowsTest, EnabledRowsComeFirstWithTheInstalledNameAndPath) {
  const std::map<std::string, std::string> enabled = {
      {"net.whatsapp.WhatsApp", "WhatsApp Old Name"},
      {"com.tinyspeck.slackmacgap", "Slack"},
  };
  const std::vector<AppRow> rows = AppCatalog::rows(installed, enabled, "");
  ASSERT_EQ(rows.size(), installed.size() + 1);
  EXPECT_EQ(rows[0], (AppRow{"com.tinyspeck.slackmacgap", "Slack", std::nullopt, true}));
  EXPECT_FALSE(rows[0].isInstalled());
  EXPECT_EQ(rows[1], (AppRow{"net.whatsapp.WhatsApp", "WhatsApp", "/Applications/WhatsApp.app", true}));
  EXPECT_TRUE(rows[1].isInstalled());
  EXPECT_EQ(rows[2].name, "Calendar");
  EXPECT_FALSE(rows[2].isEnabled);
  for (std::size_t i = 2; i < rows.size(); ++i) EXPECT_NE(rows[i].id(), "net.whatsapp.WhatsApp");
}

TEST_F(AppCatalogRowsTest, SortsNamesByTheTurkishAlphabetIgnoringCase) {
  // Dotless ı, the lower case of I, comes before i; Ç comes after C.
  EXPECT_THAT(
      names(AppCatalog::rows(installed, {}, "")),
      ElementsAre("Calendar", "Çizim", "Dropbox", "Instagram", "iMovie", "Müzik", "Visual Studio Code", "WhatsApp"));
}

TEST(AppCatalogRowsOrderTest, NamesEqualIgnoringCaseKeepTheirInstalledOrder) {
  const std::vector<AppEntry> installed = {
      {"b", "zoom", "/b"}, {"a", "Notes", "/a"}, {"c", "Zeta", "/c"}, {"d", "notes", "/d"}, {"e", "NOTES", "/e"}};
  const std::vector<AppRow> rows = AppCatalog::rows(installed, {}, "");
  std::vector<std::string> ids;
  for (const AppRow& r : rows) ids.push_back(r.id());
  EXPECT_THAT(ids, ElementsAre("a", "d", "e", "c", "b"));
}

TEST_F(AppCatalogRowsTest, TheFirstInstalledEntryOfAnEnabledIdentifierStays) {
  std::vector<AppEntry> twice = {{"com.example.foo", "Foo", "/Applications/Foo.app"},
                                 {"com.example.foo", "Foo Copy", "/opt/Foo.app"}};
  const std::vector<AppRow> rows = AppCatalog::rows(twice, {{"com.example.foo", "Stored"}}, "");
  EXPECT_THAT(rows, ElementsAre(AppRow{"com.example.foo", "Foo", "/Applications/Foo.app", true}));
}

struct Query {
  const char* name;
  std::string query;
  std::vector<std::string> expected;
};

void PrintTo(const Query& q, std::ostream* os) { *os << q.name; }

class AppCatalogQueryTest : public AppCatalogRowsTest, public testing::WithParamInterface<Query> {};

TEST_P(AppCatalogQueryTest, KeepsNamesContainingTheQueryIgnoringCaseAndAccents) {
  const std::map<std::string, std::string> enabled = {{"com.tinyspeck.slackmacgap", "Slack Müzik"}};
  EXPECT_EQ(names(AppCatalog::rows(installed, enabled, GetParam().query)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, AppCatalogQueryTest,
    testing::Values(Query{"Empty",
                          "",
                          {"Slack Müzik", "Calendar", "Çizim", "Dropbox", "Instagram", "iMovie", "Müzik",
                           "Visual Studio Code", "WhatsApp"}},
                    Query{"Prefix", "whats", {"WhatsApp"}}, Query{"InsideAnyCase", "ATSA", {"WhatsApp"}},
                    Query{"WithoutAccents", "muzik", {"Slack Müzik", "Müzik"}},
                    Query{"AccentsInQuery", "çİz", {"Çizim"}},
                    Query{"DecomposedQuery", "mu\xCC\x88zik", {"Slack Müzik", "Müzik"}},
                    Query{"OneBlank", " ", {"Slack Müzik", "Visual Studio Code"}},
                    Query{"BlankNotTrimmed", " code", {"Visual Studio Code"}},
                    Query{"BundleIdentifierOnly", "net.whatsapp", {}}, Query{"NoMatch", "xyz", {}},
                    // Dotted or not, an i finds both: people type without Turkish letters.
                    Query{"AsciiI", "insta", {"Instagram"}},
                    Query{"CapitalI", "I", {"Slack Müzik", "Çizim", "Instagram", "iMovie", "Müzik", "Visual Studio Code"}},
                    Query{"DotlessI", "ı", {"Slack Müzik", "Çizim", "Instagram", "iMovie", "Müzik", "Visual Studio Code"}}),
    [](const testing::TestParamInfo<Query>& info) { return info.param.name; });

TEST(AppCatalogSearchTest, NamesBeyondLatinFoldLikeTheOthers) {
  // A decomposed letter or a symbol beyond Latin takes the general path; the rest the fast one.
  const std::vector<AppEntry> installed = {{"a", "Müzik", "/a"},   {"b", "Mu\xCC\x88zik", "/b"}, {"c", "Müzik ♫", "/c"},
                                           {"d", "İNDİR ♫", "/d"}, {"e", "KAYIT ♫", "/e"},       {"f", "KAYIT", "/f"}};
  const auto ids = [&](std::string_view query) {
    std::vector<std::string> out;
    for (const AppRow& r : AppCatalog::rows(installed, {}, query)) out.push_back(r.id());
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_THAT(ids("MÜZİK"), ElementsAre("a", "b", "c"));
  EXPECT_THAT(ids("indir"), ElementsAre("d"));
  EXPECT_THAT(ids("kayıt"), ElementsAre("e", "f"));
  EXPECT_THAT(ids("kayit"), ElementsAre("e", "f"));
}

}  // namespace
}  // namespace dotaru
