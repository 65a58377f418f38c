/*
 * Checks the two steps that turn desktop entries into the list of applications. AppCatalog::merge
 * takes entries in order of precedence, keeps one for each ID and sorts them by path.
 * AppCatalog::rows joins such a list with the enabled applications, puts the enabled ones first,
 * sorts by name and filters by a search text. Most tests of rows share one list of installed
 * applications, written out of order so that the sorting shows.
 */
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

const std::string systemFolder = "/usr/share/applications/";
const std::string userFolder = "/home/someone/.local/share/applications/";
const std::string flatpakFolder = "/var/lib/flatpak/exports/share/applications/";

struct Merge {
  const char* name;
  std::vector<AppEntry> entries;  // in the order of the application folders' precedence
  // In the order of the paths, which need not be that of the input.
  std::vector<AppEntry> expected;
};

// GoogleTest finds this by the argument's type and prints the case's name instead of the struct's
// contents.
void PrintTo(const Merge& m, std::ostream* os) { *os << m.name; }

class AppCatalogMergeTest : public testing::TestWithParam<Merge> {};

// Vectors are compared in order, so each case checks the sorting along with the choice of entries.
TEST_P(AppCatalogMergeTest, KeepsTheFirstEntryOfEachId) {
  EXPECT_EQ(AppCatalog::merge(GetParam().entries), GetParam().expected);
}

// Must stand below systemFolder: globals of one file are initialised from top to bottom, and this
// one uses that string.
const AppEntry calculator{"org.gnome.Calculator", "Calculator", systemFolder + "org.gnome.Calculator.desktop"};

// In the last case the output order is the reverse of the input: kate.desktop comes before
// kde4/kate.desktop because a sorts before d. The names given here become parts of test names, so
// they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Entries, AppCatalogMergeTest,
    testing::Values(
        Merge{"WithoutIdDropped", {{"", "Nameless", systemFolder + ".desktop"}, calculator}, {calculator}},
        Merge{"UserEntryHidesTheSystemOne",
              {{"firefox", "Firefox Nightly", userFolder + "firefox.desktop"},
               {"firefox", "Firefox", systemFolder + "firefox.desktop"}},
              {{"firefox", "Firefox Nightly", userFolder + "firefox.desktop"}}},
        // Precedence alone decides: not the length of the path, not the folder's name.
        Merge{"FirstWhateverThePath",
              {{"org.gimp.GIMP", "GIMP", flatpakFolder + "org.gimp.GIMP.desktop"},
               {"org.gimp.GIMP", "GNU Image Manipulation Program", systemFolder + "org.gimp.GIMP.desktop"}},
              {{"org.gimp.GIMP", "GIMP", flatpakFolder + "org.gimp.GIMP.desktop"}}},
        // A subfolder's entry has an ID of its own (kde4-kate), though the file names are the same.
        Merge{"SubfolderEntryIsAnother",
              {{"kde4-kate", "Kate 4", systemFolder + "kde4/kate.desktop"}, {"kate", "Kate", systemFolder + "kate.desktop"}},
              {{"kate", "Kate", systemFolder + "kate.desktop"}, {"kde4-kate", "Kate 4", systemFolder + "kde4/kate.desktop"}}}),
    [](const testing::TestParamInfo<Merge>& info) { return info.param.name; });

// Sorting the raw bytes would put the decomposed é, which begins with a plain e, before f.
// Composed it is U+00E9 and follows f (U+0066), while the capitals B and X come before it. The
// path itself is returned with its bytes unchanged.
TEST(AppCatalogMergeOrderTest, SortsByScalarOrderOfComposedPaths) {
  const std::vector<AppEntry> merged = AppCatalog::merge({
      {"f", "f", systemFolder + "f.desktop"},
      {"e", "É", systemFolder + "e\xCC\x81.desktop"},  // composed, é sorts after every ASCII letter
      {"b", "B", systemFolder + "B.desktop"},
      {"x", "X", systemFolder + "X.desktop"},
      {"l", "L", "/usr/local/share/applications/L.desktop"},
      {"u", "U", userFolder + "U.desktop"},
      {"g", "G", flatpakFolder + "G.desktop"},
  });
  EXPECT_THAT(paths(merged), ElementsAre(userFolder + "U.desktop", "/usr/local/share/applications/L.desktop",
                                         systemFolder + "B.desktop", systemFolder + "X.desktop", systemFolder + "f.desktop",
                                         systemFolder + "e\xCC\x81.desktop", flatpakFolder + "G.desktop"));
}

// ---- rows

class AppCatalogRowsTest : public testing::Test {
 protected:
  const std::vector<AppEntry> installed = {
      {"net.whatsapp.WhatsApp", "WhatsApp", flatpakFolder + "net.whatsapp.WhatsApp.desktop"},
      {"org.gnome.Calendar", "Calendar", systemFolder + "org.gnome.Calendar.desktop"},
      {"imv", "imv", systemFolder + "imv.desktop"},
      {"com.burbn.instagram", "Instagram", userFolder + "com.burbn.instagram.desktop"},
      {"org.example.muzik", "Müzik", systemFolder + "org.example.muzik.desktop"},
      {"org.example.cizim", "Çizim", systemFolder + "org.example.cizim.desktop"},
      {"code", "Visual Studio Code", systemFolder + "code.desktop"},
      {"com.dropbox.Client", "Dropbox", flatpakFolder + "com.dropbox.Client.desktop"},
  };
};

// The map leads from an ID to the name stored when the application was enabled. That name serves
// only when the application is not installed, as for Slack, which then has no path; WhatsApp shows
// its installed name instead.
TEST_F(AppCatalogRowsTest, EnabledRowsComeFirstWithTheInstalledNameAndPath) {
  const std::map<std::string, std::string> enabled = {
      {"net.whatsapp.WhatsApp", "WhatsApp Old Name"},
      {"com.slack.Slack", "Slack"},
  };
  const std::vector<AppRow> rows = AppCatalog::rows(installed, enabled, "");
  // The eight installed applications and Slack make nine rows: WhatsApp is both installed and
  // enabled but counts once.
  ASSERT_EQ(rows.size(), installed.size() + 1);
  EXPECT_EQ(rows[0], (AppRow{"com.slack.Slack", "Slack", std::nullopt, true}));
  EXPECT_FALSE(rows[0].isInstalled());
  EXPECT_EQ(rows[1], (AppRow{"net.whatsapp.WhatsApp", "WhatsApp", flatpakFolder + "net.whatsapp.WhatsApp.desktop", true}));
  EXPECT_TRUE(rows[1].isInstalled());
  EXPECT_EQ(rows[2].name, "Calendar");
  EXPECT_FALSE(rows[2].isEnabled);
  for (std::size_t i = 2; i < rows.size(); ++i) EXPECT_NE(rows[i].id(), "net.whatsapp.WhatsApp");
}

TEST_F(AppCatalogRowsTest, SortsNamesByTheTurkishAlphabetIgnoringCase) {
  // Dotless ı, the lower case of I, comes before i; Ç comes after C.
  EXPECT_THAT(
      names(AppCatalog::rows(installed, {}, "")),
      ElementsAre("Calendar", "Çizim", "Dropbox", "Instagram", "imv", "Müzik", "Visual Studio Code", "WhatsApp"));
}

// The sort has to be stable: Notes, notes and NOTES compare as equal and stay in the order a, d,
// e. Zeta and zoom follow, although zoom was first in the input.
TEST(AppCatalogRowsOrderTest, NamesEqualIgnoringCaseKeepTheirInstalledOrder) {
  const std::vector<AppEntry> installed = {
      {"b", "zoom", "/b"}, {"a", "Notes", "/a"}, {"c", "Zeta", "/c"}, {"d", "notes", "/d"}, {"e", "NOTES", "/e"}};
  const std::vector<AppRow> rows = AppCatalog::rows(installed, {}, "");
  std::vector<std::string> ids;
  for (const AppRow& r : rows) ids.push_back(r.id());
  EXPECT_THAT(ids, ElementsAre("a", "d", "e", "c", "b"));
}

// This list has not gone through merge, so rows itself must cope with a repeated ID: one row comes
// out, with neither the second entry nor the stored name.
TEST_F(AppCatalogRowsTest, TheFirstInstalledEntryOfAnEnabledIdentifierStays) {
  std::vector<AppEntry> twice = {{"com.example.foo", "Foo", userFolder + "com.example.foo.desktop"},
                                 {"com.example.foo", "Foo Copy", systemFolder + "com.example.foo.desktop"}};
  const std::vector<AppRow> rows = AppCatalog::rows(twice, {{"com.example.foo", "Stored"}}, "");
  EXPECT_THAT(rows, ElementsAre(AppRow{"com.example.foo", "Foo", userFolder + "com.example.foo.desktop", true}));
}

struct Query {
  const char* name;
  std::string query;
  std::vector<std::string> expected;
};

void PrintTo(const Query& q, std::ostream* os) { *os << q.name; }

// Takes the installed list from the other fixture and adds only the parameter. TestWithParam would
// bring in testing::Test a second time.
class AppCatalogQueryTest : public AppCatalogRowsTest, public testing::WithParamInterface<Query> {};

TEST_P(AppCatalogQueryTest, KeepsNamesContainingTheQueryIgnoringCaseAndAccents) {
  // Slack is enabled but not installed, so the queries also show that such rows are filtered like
  // the others.
  const std::map<std::string, std::string> enabled = {{"com.slack.Slack", "Slack Müzik"}};
  EXPECT_EQ(names(AppCatalog::rows(installed, enabled, GetParam().query)), GetParam().expected);
}

// The search text is used as it stands: a single blank finds the names that contain a blank. Only
// names are searched, so the beginning of an ID finds nothing. Folding works on both sides, which
// is why çİz finds Çizim and muzik finds Müzik.
INSTANTIATE_TEST_SUITE_P(
    Queries, AppCatalogQueryTest,
    testing::Values(Query{"Empty",
                          "",
                          {"Slack Müzik", "Calendar", "Çizim", "Dropbox", "Instagram", "imv", "Müzik",
                           "Visual Studio Code", "WhatsApp"}},
                    Query{"Prefix", "whats", {"WhatsApp"}}, Query{"InsideAnyCase", "ATSA", {"WhatsApp"}},
                    Query{"WithoutAccents", "muzik", {"Slack Müzik", "Müzik"}},
                    Query{"AccentsInQuery", "çİz", {"Çizim"}},
                    Query{"DecomposedQuery", "mu\xCC\x88zik", {"Slack Müzik", "Müzik"}},
                    Query{"OneBlank", " ", {"Slack Müzik", "Visual Studio Code"}},
                    Query{"BlankNotTrimmed", " code", {"Visual Studio Code"}},
                    Query{"EntryIdOnly", "net.whatsapp", {}}, Query{"NoMatch", "xyz", {}},
                    // Dotted or not, an i finds both: people type without Turkish letters.
                    Query{"AsciiI", "insta", {"Instagram"}},
                    Query{"CapitalI", "I", {"Slack Müzik", "Çizim", "Instagram", "imv", "Müzik", "Visual Studio Code"}},
                    Query{"DotlessI", "ı", {"Slack Müzik", "Çizim", "Instagram", "imv", "Müzik", "Visual Studio Code"}}),
    [](const testing::TestParamInfo<Query>& info) { return info.param.name; });

TEST(AppCatalogSearchTest, NamesBeyondLatinFoldLikeTheOthers) {
  // A decomposed letter or a symbol beyond Latin takes the general path; the rest the fast one.
  const std::vector<AppEntry> installed = {{"a", "Müzik", "/a"},   {"b", "Mu\xCC\x88zik", "/b"}, {"c", "Müzik ♫", "/c"},
                                           {"d", "İNDİR ♫", "/d"}, {"e", "KAYIT ♫", "/e"},       {"f", "KAYIT", "/f"}};
  const auto ids = [&](std::string_view query) {
    std::vector<std::string> out;
    for (const AppRow& r : AppCatalog::rows(installed, {}, query)) out.push_back(r.id());
    // Sorted by ID, because only the matches matter here and not the order of the rows.
    std::sort(out.begin(), out.end());
    return out;
  };
  // The composed, the decomposed and the symbol-bearing name must all match, whichever path each
  // of them takes.
  EXPECT_THAT(ids("MÜZİK"), ElementsAre("a", "b", "c"));
  EXPECT_THAT(ids("indir"), ElementsAre("d"));
  // I, ı and i fold to one letter, so both spellings of the query find KAYIT with and without the
  // symbol.
  EXPECT_THAT(ids("kayıt"), ElementsAre("e", "f"));
  EXPECT_THAT(ids("kayit"), ElementsAre("e", "f"));
}

}  // namespace
}  // namespace dotaru
