#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "DotaruCore/MemoryStore.h"
#include "DotaruCore/Settings.h"

namespace dotaru {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using Strings = std::vector<std::string>;

constexpr auto isOnKey = "dotaru.isOn";
constexpr auto appsKey = "dotaru.enabledApps";
constexpr auto ignoredKey = "dotaru.ignoredWords";
constexpr auto spellingsKey = "dotaru.spellings";
constexpr auto checkWordsKey = "dotaru.checkWords";

// Marks the text as a data value, which the store keeps apart from a boolean or a value of another
// kind, even when the bytes look alike.
KeyValueStore::Data data(std::string_view json) { return KeyValueStore::Data(json); }

// Settings over a store in memory, with every notification recorded by property name.
class SettingsTest : public testing::Test {
 protected:
  Settings& load() {
    settings = std::make_unique<Settings>(store);
    subscriptions = {
        settings->isOnObservers.observe([this] { told.push_back("isOn"); }),
        settings->checkWordsObservers.observe([this] { told.push_back("checkWords"); }),
        settings->enabledAppsObservers.observe([this] { told.push_back("enabledApps"); }),
        settings->ignoredWordsObservers.observe([this] { told.push_back("ignoredWords"); }),
        settings->spellingsObservers.observe([this] { told.push_back("spellings"); }),
    };
    return *settings;
  }

  // The key must already hold data, since the result is dereferenced unchecked; text that is not
  // JSON makes parse throw.
  nlohmann::json stored(std::string_view key) const { return nlohmann::json::parse(*store.data(key)); }

  // Members are destroyed in reverse order: the subscriptions go before the Settings they belong
  // to, and the store outlives both.
  MemoryStore store;
  std::unique_ptr<Settings> settings;
  std::vector<ObserverList::Subscription> subscriptions;
  Strings told;
};

TEST_F(SettingsTest, AnEmptyStoreGivesTheDefaultsAndIsNotWritten) {
  const Settings& s = load();
  EXPECT_TRUE(s.isOn());
  EXPECT_FALSE(s.checkWords());
  EXPECT_THAT(*s.enabledApps(), IsEmpty());
  EXPECT_THAT(*s.ignoredWords(), IsEmpty());
  EXPECT_THAT(*s.spellings(), IsEmpty());
  EXPECT_FALSE(s.isEnabled(""));
  EXPECT_THAT(store.writes(), IsEmpty());
}

// The later fields default to what an empty store gives, so a row for an undecodable value needs
// just its name, key and value. A row that expects a later field has to fill in those before it.
struct LoadCase {
  std::string name;
  std::string key;
  KeyValueStore::Value stored;
  bool isOn = true;
  Settings::AppMap apps = {};
  Strings ignored = {};
  SpellingMap spellings = {};
};

// SettingsTest is not parameterised itself, so the parameter comes in through the second base
// class.
class SettingsLoading : public SettingsTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(SettingsLoading, UsesWhatDecodesAndTheDefaultOtherwise) {
  const auto& c = GetParam();
  store.put(c.key, c.stored);
  const Settings& s = load();
  EXPECT_EQ(s.isOn(), c.isOn);
  EXPECT_EQ(s.checkWords(), c.key == checkWordsKey && c.stored == KeyValueStore::Value(true));
  EXPECT_EQ(*s.enabledApps(), c.apps);
  EXPECT_THAT(*s.ignoredWords(), testing::UnorderedElementsAreArray(c.ignored));
  EXPECT_EQ(*s.spellings(), c.spellings);
  EXPECT_THAT(store.writes(), IsEmpty());
  EXPECT_EQ(store.object(c.key), c.stored) << "an undecodable value stays until the key is written";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLoading,
    testing::Values(
        LoadCase{"isOnFalse", isOnKey, false, false},
        LoadCase{"isOnText", isOnKey, KeyValueStore::Other{"\"no\""}},
        LoadCase{"isOnData", isOnKey, data("false")},
        LoadCase{"checkWordsTrue", checkWordsKey, true},
        LoadCase{"checkWordsText", checkWordsKey, KeyValueStore::Other{"\"yes\""}},
        LoadCase{"apps", appsKey, data(R"({"org.gnome.TextEditor":"Text Editor"})"), true,
                 {{"org.gnome.TextEditor", "Text Editor"}}},
        LoadCase{"appsWithANumber", appsKey, data(R"({"a":"A","b":2})")},
        LoadCase{"appsAsBoolean", appsKey, true},
        LoadCase{"ignoredRekeyedAndMerged", ignoredKey, data(R"(["Ömer","omer","IŞIK"])"), true, {}, {"omer", "isik"}},
        LoadCase{"ignoredWithANull", ignoredKey, data(R"(["omer",null])")},
        LoadCase{"ignoredAsObject", ignoredKey, data(R"({"omer":"omer"})")},
        LoadCase{"spellingsKeptAsStored", spellingsKey, data(R"({"Slm":"selam"})"), true, {}, {}, {{"Slm", "selam"}}},
        LoadCase{"spellingsNotJson", spellingsKey, data("not json")},
        LoadCase{"spellingsTruncated", spellingsKey, data(R"({"slm":"sel)")},
        LoadCase{"spellingsInvalidUtf8", spellingsKey, data("{\"slm\":\"\xC3\"}")},
        LoadCase{"spellingsDeeplyNested", spellingsKey, data(std::string(100000, '['))},
        LoadCase{"spellingsAsText", spellingsKey, KeyValueStore::Other{"\"{}\""}}),
    [](const auto& info) { return info.param.name; });

// Two reads without a change in between give the same pointer. A change puts a new set in place,
// so a caller still holding the earlier one goes on seeing just "omer".
TEST_F(SettingsTest, ReadingHandsOutTheSameSnapshotAndAChangeLeavesItAlone) {
  Settings& s = load();
  s.addIgnored("omer");
  const SharedWordSet before = s.ignoredWords();
  EXPECT_EQ(s.ignoredWords().get(), before.get()) << "a read must not copy";
  s.addIgnored("isik");
  EXPECT_THAT(*before, UnorderedElementsAre("omer"));
  EXPECT_THAT(*s.ignoredWords(), UnorderedElementsAre("omer", "isik"));
}

// Both lists are compared in order and with repeats, so a row also fixes the sequence of
// notifications and of writes.
struct OperationCase {
  std::string name;
  std::function<void(Settings&)> setup;
  std::function<void(Settings&)> operation;
  Strings told;
  Strings written;
};

class SettingsOperation : public SettingsTest, public testing::WithParamInterface<OperationCase> {};

TEST_P(SettingsOperation, TellsAndWritesTheKeysItTouches) {
  Settings& s = load();
  GetParam().setup(s);
  // Both logs are emptied after the setup, so that only the operation under test is compared.
  told.clear();
  store.clearWrites();
  GetParam().operation(s);
  EXPECT_EQ(told, GetParam().told);
  EXPECT_EQ(store.writes(), GetParam().written);
}

const auto nothing = [](Settings&) {};
// Leaves one spelling, under the key "su", and one ignored word, "omer". The rows below rely on
// exactly these.
const auto someWords = [](Settings& s) {
  s.setSpelling("şu", "su");
  s.addIgnored("omer");
};
// The map goes from the typed form to the spelling, the opposite of the argument order of
// setSpelling.
DictionaryFile fileWith(std::map<std::string, std::string> spellings, Strings ignored) {
  return {DictionaryFile::currentVersion, std::move(spellings), std::move(ignored)};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsOperation,
    testing::Values(
        OperationCase{"isOnChanged", nothing, [](Settings& s) { s.setIsOn(false); }, {"isOn"}, {isOnKey}},
        OperationCase{"isOnUnchanged", nothing, [](Settings& s) { s.setIsOn(true); }, {}, {isOnKey}},
        OperationCase{"checkWordsChanged", nothing, [](Settings& s) { s.setCheckWords(true); }, {"checkWords"},
                      {checkWordsKey}},
        OperationCase{"checkWordsUnchanged", nothing, [](Settings& s) { s.setCheckWords(false); }, {},
                      {checkWordsKey}},
        OperationCase{"enable", nothing, [](Settings& s) { s.setEnabled(true, "a.b", "A"); }, {"enabledApps"},
                      {appsKey}},
        OperationCase{"disableAbsent", nothing, [](Settings& s) { s.setEnabled(false, "a.b", ""); }, {"enabledApps"},
                      {appsKey}},
        OperationCase{"setSpelling", nothing, [](Settings& s) { s.setSpelling("şu", "su"); }, {"spellings"},
                      {spellingsKey}},
        OperationCase{"removeAbsentSpelling", nothing, [](Settings& s) { s.removeSpelling("su"); }, {"spellings"},
                      {spellingsKey}},
        OperationCase{"addIgnoredAgain", someWords, [](Settings& s) { s.addIgnored("Ömer"); }, {"ignoredWords"},
                      {ignoredKey}},
        OperationCase{"removeAbsentIgnored", nothing, [](Settings& s) { s.removeIgnored("omer"); }, {"ignoredWords"},
                      {ignoredKey}},
        OperationCase{"ignoreSelectionWithSpelling", someWords, [](Settings& s) { s.ignoreSelection("Su"); },
                      {"spellings", "ignoredWords"}, {spellingsKey, ignoredKey}},
        OperationCase{"ignoreSelectionWithoutSpelling", someWords, [](Settings& s) { s.ignoreSelection("bu"); },
                      {"ignoredWords"}, {ignoredKey}},
        OperationCase{"mergeNothing", someWords, [](Settings& s) { s.importDictionary(fileWith({}, {}), false); }, {},
                      {spellingsKey, ignoredKey}},
        OperationCase{"replaceWithNothing", someWords,
                      [](Settings& s) { s.importDictionary(fileWith({}, {}), true); }, {"spellings", "ignoredWords"},
                      {spellingsKey, ignoredKey}},
        OperationCase{"replaceEmptyWithNothing", nothing,
                      [](Settings& s) { s.importDictionary(fileWith({}, {}), true); }, {}, {spellingsKey, ignoredKey}},
        OperationCase{"replaceWithWords", someWords,
                      [](Settings& s) { s.importDictionary(fileWith({{"slm", "selam"}}, {"bu"}), true); },
                      {"spellings", "ignoredWords", "spellings", "ignoredWords"}, {spellingsKey, ignoredKey}},
        OperationCase{"replaceEmptyWithWords", nothing,
                      [](Settings& s) { s.importDictionary(fileWith({{"slm", "selam"}}, {}), true); }, {"spellings"},
                      {spellingsKey, ignoredKey}}),
    [](const auto& info) { return info.param.name; });

TEST_F(SettingsTest, ObserversSeeTheChangeBeforeTheStoreIsWritten) {
  Settings& s = load();
  // The recorded pair is true and 0: the observer already reads the new word from Settings while
  // the store has no write yet. An observer that read the store instead would see the old value.
  std::vector<std::pair<bool, std::size_t>> seen;  // word present, writes so far
  const auto subscription = s.ignoredWordsObservers.observe(
      [&] { seen.emplace_back(s.ignoredWords()->contains("istanbul"), store.writes().size()); });
  s.addIgnored("İstanbul");
  EXPECT_THAT(seen, ElementsAre(std::pair{true, std::size_t{0}}));
  EXPECT_THAT(store.writes(), ElementsAre(ignoredKey));
}

// The second argument of setSpelling, the typed form, is folded into the key, and the first is
// kept as given. "Napiyorsun" and "NAPIYORSUN" both become "napiyorsun", so the second call
// replaces the first spelling.
TEST_F(SettingsTest, SpellingsAndIgnoredWordsLiveUnderTheirSpellingKeys) {
  Settings& s = load();
  s.setSpelling("Napıyorsun", "Napiyorsun");
  EXPECT_EQ(*s.spellings(), (SpellingMap{{"napiyorsun", "Napıyorsun"}}));
  s.setSpelling("Napıyon", "NAPIYORSUN");
  EXPECT_EQ(*s.spellings(), (SpellingMap{{"napiyorsun", "Napıyon"}}));
  s.setSpelling("selam", " slm ");  // trimming is the caller's job
  EXPECT_EQ(s.spellings()->count(" slm "), 1u);

  s.addIgnored("İstanbul");
  EXPECT_THAT(*s.ignoredWords(), UnorderedElementsAre("istanbul"));
  // Folding gives a plain i for both "İ" and "I", so a word added as "İstanbul" can be removed as
  // "ISTANBUL".
  s.removeIgnored("ISTANBUL");
  EXPECT_THAT(*s.ignoredWords(), IsEmpty());
}

// Loading leaves the key "Slm" alone, but removal folds its argument first, so the two do not meet
// and the entry stays.
TEST_F(SettingsTest, ASpellingStoredUnderAnotherFormIsNotFoundByItsKey) {
  store.put(spellingsKey, data(R"({"Slm":"selam"})"));
  Settings& s = load();
  s.removeSpelling("Slm");  // removes "slm"
  EXPECT_EQ(*s.spellings(), (SpellingMap{{"Slm", "selam"}}));
}

TEST_F(SettingsTest, IgnoringASelectionDropsItsSpelling) {
  Settings& s = load();
  s.setSpelling("şu", "su");
  s.ignoreSelection("su");
  EXPECT_THAT(*s.spellings(), IsEmpty());
  EXPECT_THAT(*s.ignoredWords(), UnorderedElementsAre("su"));
  // Removing the last spelling stores an empty object and does not delete the key.
  EXPECT_EQ(stored(spellingsKey), nlohmann::json::object());
}

// Unlike words, app identifiers are not folded: a difference in case makes another app. Enabling
// one again replaces its display name, and disabling an unknown one leaves the map as it was.
TEST_F(SettingsTest, EnabledAppsKeepTheLastNameAndCompareExactly) {
  Settings& s = load();
  s.setEnabled(true, "org.gnome.TextEditor", "Editor");
  s.setEnabled(true, "org.gnome.TextEditor", "Text Editor");
  s.setEnabled(false, "org.kde.kate", "");
  EXPECT_EQ(*s.enabledApps(), (Settings::AppMap{{"org.gnome.TextEditor", "Text Editor"}}));
  EXPECT_TRUE(s.isEnabled("org.gnome.TextEditor"));
  EXPECT_FALSE(s.isEnabled("org.gnome.texteditor"));
  s.setEnabled(false, "org.gnome.TextEditor", "");
  EXPECT_FALSE(s.isEnabled("org.gnome.TextEditor"));
}

TEST_F(SettingsTest, StoresCompactUtf8JsonWithTheIgnoredWordsSorted) {
  Settings& s = load();
  // Added out of order on purpose, with "a" and "ab" to show that a prefix sorts first.
  for (const char* word : {"zeytin", "ω", "b", "ab", "é", "a"}) s.addIgnored(word);
  s.setSpelling("şu", "su");
  s.setEnabled(true, "org.gnome.TextEditor", "Metin Düzenleyici");
  s.setIsOn(false);
  // The order is that of the UTF-8 bytes, which puts "é" and "ω" after "zeytin". The text has no
  // blanks, and characters outside ASCII are written as they are, not as escapes.
  EXPECT_EQ(store.data(ignoredKey), data(R"(["a","ab","b","zeytin","é","ω"])"));
  EXPECT_EQ(store.data(spellingsKey), data(R"({"su":"şu"})"));
  EXPECT_EQ(store.data(appsKey), data(R"({"org.gnome.TextEditor":"Metin Düzenleyici"})"));
  EXPECT_EQ(store.object(isOnKey), KeyValueStore::Value(false));

  // Reads the store just written, so saving and loading are checked against each other.
  Settings reloaded(store);
  EXPECT_FALSE(reloaded.isOn());
  EXPECT_EQ(*reloaded.ignoredWords(), *s.ignoredWords());
  EXPECT_EQ(*reloaded.spellings(), *s.spellings());
  EXPECT_EQ(*reloaded.enabledApps(), *s.enabledApps());
}

struct TypedWordCase {
  std::string text;
  bool valid;
};

// Blanks at the ends are allowed because they get trimmed, but a blank, a no-break space or a line
// break inside makes it two words. Punctuation at either end or inside is refused apart from the
// inner hyphen, and so are bytes that are not valid UTF-8. The letters need not be Latin.
class ValidTypedWord : public testing::TestWithParam<TypedWordCase> {};

TEST_P(ValidTypedWord, IsOneWordTheEngineCanSee) {
  EXPECT_EQ(Settings::isValidTypedWord(GetParam().text), GetParam().valid) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, ValidTypedWord,
                         testing::Values(TypedWordCase{" slm ", true}, TypedWordCase{"kultur-sanat", true},
                                         TypedWordCase{"a", true}, TypedWordCase{"x2", true},
                                         TypedWordCase{"ПРИВЕТ", true}, TypedWordCase{"", false},
                                         TypedWordCase{"   ", false}, TypedWordCase{"ne haber", false},
                                         TypedWordCase{"ne\u00A0haber", false}, TypedWordCase{"ne\nhaber", false},
                                         TypedWordCase{"slm.", false}, TypedWordCase{"it's", false},
                                         TypedWordCase{"(slm)", false}, TypedWordCase{"\"slm", false},
                                         TypedWordCase{"sl\xC3m", false}));

// Dictionary files applied to the settings.

struct ImportCase {
  std::string name;
  bool replacing;
  DictionaryFile file;
  Settings::ImportCounts counts;
  SpellingMap spellings;
  Strings ignored;
};

class SettingsImport : public SettingsTest, public testing::WithParamInterface<ImportCase> {};

TEST_P(SettingsImport, TakesTheValidEntriesAndCountsThem) {
  const auto& c = GetParam();
  Settings& s = load();
  // This starting state is repeated in userSpellings and in the "omer" of the merge rows, so they
  // have to change together.
  s.setSpelling("şu", "su");
  s.setSpelling("nasılsın", "nasilsin");
  s.addIgnored("omer");
  EXPECT_EQ(s.importDictionary(c.file, c.replacing), c.counts);
  EXPECT_EQ(*s.spellings(), c.spellings);
  EXPECT_THAT(*s.ignoredWords(), testing::UnorderedElementsAreArray(c.ignored));
  // A second Settings over the same store shows that the import was saved as well as applied in
  // memory.
  Settings reloaded(store);
  EXPECT_EQ(*reloaded.spellings(), c.spellings);
  EXPECT_EQ(*reloaded.ignoredWords(), *s.ignoredWords());
}

const SpellingMap userSpellings = {{"su", "şu"}, {"nasilsin", "nasılsın"}};

// Entries are checked one by one, so a bad one is skipped and the rest still count: of the nine in
// invalidEntriesSkipped, just "ok" is taken. Both sides are trimmed before they are checked.
// Counts are of accepted entries, not of resulting words: " Ömer " and "omer" count as 2 but leave
// one ignored word. Ignoring "su" by import keeps its spelling, whereas ignoreSelection would drop
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsImport,
    testing::Values(
        ImportCase{"mergeVersionOnly", false, fileWith({}, {}), {0, 0}, userSpellings, {"omer"}},
        ImportCase{"replaceVersionOnly", true, fileWith({}, {}), {0, 0}, {}, {}},
        ImportCase{"replaceWithSpellingsOnly", true, fileWith({{"slm", "selam"}}, {}), {1, 0}, {{"slm", "selam"}}, {}},
        ImportCase{"spellingTrimmedAndKeyed", false, fileWith({{"Slm", "  selam \n"}}, {}), {1, 0},
                   {{"su", "şu"}, {"nasilsin", "nasılsın"}, {"slm", "selam"}}, {"omer"}},
        ImportCase{"typedSideTrimmedBeforeKeying", false, fileWith({{" Slm\t", "selam"}}, {}), {1, 0},
                   {{"su", "şu"}, {"nasilsin", "nasılsın"}, {"slm", "selam"}}, {"omer"}},
        ImportCase{"invalidEntriesSkipped", false,
                   fileWith({{"ne haber", "x"},
                             {"slm.", "x"},
                             {"", "x"},
                             {"bos", ""},
                             {"blank", " \t "},
                             {"tab", "iki\tkelime"},
                             {"zwj", "a\u200Db"},
                             {"bom", "\uFEFFx"},
                             {"ok", "tamam"}},
                            {}),
                   {1, 0}, {{"su", "şu"}, {"nasilsin", "nasılsın"}, {"ok", "tamam"}}, {"omer"}},
        ImportCase{"ignoredWordsTrimmedKeyedAndCounted", true, fileWith({}, {" Ömer ", "", " ", "omer"}), {0, 2}, {},
                   {"omer"}},
        ImportCase{"fileSpellingWins", false, fileWith({{"Su", "Şu"}}, {}), {1, 0},
                   {{"su", "Şu"}, {"nasilsin", "nasılsın"}}, {"omer"}},
        ImportCase{"wordBothIgnoredAndSpelled", false, fileWith({{"omer", "Ömer"}}, {"su"}), {1, 1},
                   {{"su", "şu"}, {"nasilsin", "nasılsın"}, {"omer", "Ömer"}}, {"omer", "su"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(SettingsTest, TypedSidesThatShareAKeyLeaveOneSpellingAndCountBoth) {
  Settings& s = load();
  const auto counts = s.importDictionary(fileWith({{"Slm", "Selam"}, {"slm", "selam"}}, {}), false);
  EXPECT_EQ(counts, (Settings::ImportCounts{2, 0}));
  ASSERT_EQ(s.spellings()->size(), 1u);
  // Both typed forms fold to "slm", so one entry overwrites the other. Which one stays is left
  // open here, and callers should not rely on it.
  EXPECT_THAT(s.spellings()->at("slm"), testing::AnyOf("Selam", "selam"));
}

TEST_F(SettingsTest, ExportingGivesSortedKeysAndMergingItBackChangesNothing) {
  Settings& s = load();
  // Even with no words at all, the exported file carries the current version.
  EXPECT_EQ(s.dictionaryFile(), fileWith({}, {}));

  s.setSpelling("Şu", "su");
  for (const char* word : {"zeytin", "çay", "Armut"}) s.addIgnored(word);
  const DictionaryFile file = s.dictionaryFile();
  // The words come out in their folded form, "cay" for "çay", while the spelling keeps its
  // capital.
  EXPECT_EQ(file, fileWith({{"su", "Şu"}}, {"armut", "cay", "zeytin"}));

  // These snapshots are not touched by the import, so they still hold the state from before it.
  const auto spellings = s.spellings();
  const auto ignored = s.ignoredWords();
  // The counts are 1 and 3 although nothing changes, because entries that are already present
  // count too.
  EXPECT_EQ(s.importDictionary(file, false), (Settings::ImportCounts{1, 3}));
  EXPECT_EQ(*s.spellings(), *spellings);
  EXPECT_EQ(*s.ignoredWords(), *ignored);
}

}  // namespace
}  // namespace dotaru
