#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "DotaruCore/JsonFileStore.h"
#include "DotaruCore/Settings.h"
#include "DotaruCore/ShortcutNames.h"
#include "DotaruCore/StoredShortcut.h"
#include "DotaruCore/PatternTable.h"
#include "DotaruCore/Text.h"
#include "frontends/core/SettingsSnapshot.h"
#include "tests/core/FakeWordCheck.h"
#include "tests/support/StrangeSettingsFiles.h"

namespace dotaru {
namespace {

namespace fs = std::filesystem;

class SettingsSnapshotTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("dotaru-snapshot-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::vector<std::string> folderListing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder;
  fs::path file() const { return folder / "settings.json"; }
};

TEST_F(SettingsSnapshotTest, ReadsWhatTheTrayWrote) {
  {
    JsonFileStore store(file());
    Settings settings(store);
    settings.setSpelling("tamam", "tmm");
    settings.addIgnored("Omer");
  }
  std::string error;
  const auto snapshot = SettingsSnapshot::read(file(), error);
  ASSERT_TRUE(snapshot) << error;
  EXPECT_EQ(*snapshot->spellings, (SpellingMap{{"tmm", "tamam"}}));
  EXPECT_EQ(*snapshot->ignoredWords, (WordSet{"omer"}));
}

TEST_F(SettingsSnapshotTest, NoFileIsEmptySettings) {
  std::string error;
  const auto snapshot = SettingsSnapshot::read(file(), error);
  ASSERT_TRUE(snapshot);
  EXPECT_TRUE(snapshot->spellings->empty());
  EXPECT_TRUE(snapshot->ignoredWords->empty());
  EXPECT_TRUE(folderListing().empty());  // nothing created
}

// A word check over a small fake dictionary, counting its loads; weak, to see when it is let go.
class CountingLoads {
 public:
  WordCheckLoad load{[this](std::string& whyNot) -> SharedWordChooser {
    ++loads;
    if (!available) {
      whyNot = "no dictionary";
      return nullptr;
    }
    struct Loaded {
      test::FakeWordCheck turkish{"ızgara"};
      WordChooser chooser{turkish, nullptr, nullptr};
    };
    auto loaded = std::make_shared<const Loaded>();
    SharedWordChooser chooser(loaded, &loaded->chooser);
    last = chooser;
    return chooser;
  }};
  int loads = 0;
  bool available = true;
  std::weak_ptr<const WordChooser> last;
};

class SettingsSnapshotWordCheck : public SettingsSnapshotTest {
 protected:
  void switchCheck(bool on) {
    JsonFileStore store(file());
    Settings(store).setCheckWords(on);
  }
  SettingsSnapshot read() {
    std::string error;
    auto snapshot = SettingsSnapshot::read(file(), error, checks.load);
    EXPECT_TRUE(snapshot) << error;
    return snapshot ? std::move(*snapshot) : SettingsSnapshot{};
  }
  CountingLoads checks;
};

TEST_F(SettingsSnapshotWordCheck, LoadsNothingWhileOff) {
  EXPECT_EQ(read().wordChooser, nullptr);  // no file
  switchCheck(false);
  const SettingsSnapshot snapshot = read();
  EXPECT_FALSE(snapshot.checkWords);
  EXPECT_EQ(snapshot.wordChooser, nullptr);
  EXPECT_EQ(checks.loads, 0);
}

TEST_F(SettingsSnapshotWordCheck, LoadsOnceWhileOnAndLetsGoWhenOff) {
  switchCheck(true);
  SettingsSnapshot first = read();
  ASSERT_NE(first.wordChooser, nullptr);
  EXPECT_TRUE(first.checkWords);
  SettingsSnapshot second = read();
  EXPECT_EQ(second.wordChooser, first.wordChooser) << "kept while the check stays on";
  EXPECT_EQ(checks.loads, 1);

  switchCheck(false);
  first = read();
  EXPECT_EQ(first.wordChooser, nullptr);
  EXPECT_FALSE(checks.last.expired()) << "the snapshot in use still holds it";
  second = SettingsSnapshot{};
  EXPECT_TRUE(checks.last.expired()) << "dropped with the last snapshot that had it";

  switchCheck(true);
  EXPECT_NE(read().wordChooser, nullptr);
  EXPECT_EQ(checks.loads, 2);
}

TEST_F(SettingsSnapshotWordCheck, MissingDictionariesLeaveTheExactEngineAndSayWhy) {
  checks.available = false;
  switchCheck(true);
  const SettingsSnapshot snapshot = read();
  EXPECT_TRUE(snapshot.checkWords);
  EXPECT_EQ(snapshot.wordChooser, nullptr);
  EXPECT_EQ(snapshot.wordCheckUnavailable, "no dictionary");
  checks.available = true;
  EXPECT_NE(read().wordChooser, nullptr) << "tried again at the next read";
}

TEST_F(SettingsSnapshotWordCheck, TheChooserReachesTheEngine) {
  switchCheck(true);
  const SettingsSnapshot snapshot = read();
  TypingEngine engine{Deasciifier(PatternTable::shared())};
  KeyOutcome last;
  for (const auto& c : text::characters("izgara "))
    last = engine.handle(KeyInput::text(c), snapshot.ignoredWords, snapshot.spellings, snapshot.wordChooser);
  EXPECT_EQ(last.action, TapAction::rewrite(6, "ızgara", true));
}

// The shortcuts as the tray recorded them; a file without them, or no file, gives the defaults.
TEST_F(SettingsSnapshotTest, ReadsTheShortcutsTheTrayRecorded) {
  const ShortcutPress ctrlAltSuperI{'i', true, true, true}, ctrlAltSuperG{'g', true, true, true}, f5{0xffc2};
  std::string error;
  auto snapshot = SettingsSnapshot::read(file(), error);
  ASSERT_TRUE(snapshot) << error;
  EXPECT_EQ(snapshot->shortcuts.match(ctrlAltSuperI), ShortcutNames::ignoreSelection);
  {
    JsonFileStore store(file());
    store.setData(StoredShortcut::storeKey(ShortcutNames::ignoreSelection), StoredShortcut::encode(std::nullopt));
    store.setData(StoredShortcut::storeKey(ShortcutNames::toggleDotaru), StoredShortcut::encode(KeyCombination{"F5"}));
  }
  snapshot = SettingsSnapshot::read(file(), error);
  ASSERT_TRUE(snapshot) << error;
  EXPECT_EQ(snapshot->shortcuts.match(ctrlAltSuperI), std::nullopt);
  EXPECT_EQ(snapshot->shortcuts.match(ctrlAltSuperG), std::nullopt);
  EXPECT_EQ(snapshot->shortcuts.match(f5), ShortcutNames::toggleDotaru);
  EXPECT_EQ(snapshot->shortcuts.match({'v', true, true, true}), ShortcutNames::spellingVariants);
}

// The tray owns the file: whatever it holds, reading leaves the folder exactly as it was.
TEST_F(SettingsSnapshotTest, UnreadableFilesGiveNothingAndStayUntouched) {
  for (const std::string contents : {"{\"dotaru.spellings\": ", "[1, 2]", "\xff\xfe"}) {
    std::ofstream(file(), std::ios::binary) << contents;
    std::string error;
    EXPECT_FALSE(SettingsSnapshot::read(file(), error)) << contents;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(folderListing(), std::vector<std::string>{"settings.json"});
    std::ifstream in(file(), std::ios::binary);
    std::ostringstream now;
    now << in.rdbuf();
    EXPECT_EQ(now.str(), contents);
  }
}

class StrangeFile : public SettingsSnapshotTest, public testing::WithParamInterface<test::StrangeSettingsFile> {};

// An engine reading the file is never held up or made to read without end, and says why it
// keeps what it had; bad JSON stays too, for the tray to move aside.
TEST_P(StrangeFile, GivesNothingAtOnceAndSaysWhy) {
  GetParam().make(file());
  const auto before = fs::symlink_status(file()).type();
  std::optional<SettingsSnapshot> snapshot;
  std::string error;
  test::returnsWithin(std::chrono::seconds(5), [&] { snapshot = SettingsSnapshot::read(file(), error); });
  EXPECT_FALSE(snapshot);
  EXPECT_NE(error.find(file().string()), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().said), std::string::npos) << error;
  EXPECT_EQ(folderListing(), std::vector<std::string>{"settings.json"});
  EXPECT_EQ(fs::symlink_status(file()).type(), before);
}

INSTANTIATE_TEST_SUITE_P(Entries, StrangeFile, testing::ValuesIn(test::strangeSettingsFiles()), test::strangeFileName);

}  // namespace
}  // namespace dotaru
