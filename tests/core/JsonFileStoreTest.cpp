#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <thread>

#include "DotaruCore/JsonFileStore.h"
#include "DotaruCore/Settings.h"
#include "tests/support/StrangeSettingsFiles.h"

namespace dotaru {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::IsEmpty;

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  // For an empty file this sets the fail bit of `out`, which does no harm: str() still returns an
  // empty string.
  out << in.rdbuf();
  return out.str();
}

// Goes past the store and its lock, as a foreign program would, and replaces whatever the file
// held.
void writeText(const fs::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

unsigned mode(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  // Keeps the permission bits and drops the file type. Because stat follows links, a link gives
  // the mode of its target.
  return info.st_mode & 0777;
}

// Includes NUL and bytes that are not valid UTF-8, which a JSON string cannot hold as they are.
std::string allBytes() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  return bytes;
}

// Waits for a forked child and tells whether it exited normally with status 0.
bool exitedCleanly(pid_t child) {
  // Filled in by waitpid and read only if the call returned this child, since the conditions are
  // evaluated from left to right.
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class JsonFileStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "dotaru-store-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and `folder` can be set
    // only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    file = folder / "settings.json";
  }
  void TearDown() override { fs::remove_all(folder); }

  // Names in the folder other than the file itself and its lock.
  std::vector<std::string> otherFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      // The lock file stays behind after a write, so it is not counted as a leftover.
      if (name != "settings.json" && name != "settings.json.lock") names.push_back(name);
    }
    // Directory iteration has no defined order.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder;
  fs::path file;
};

TEST_F(JsonFileStoreTest, BooleansAndAnyBytesSurviveARestart) {
  {
    JsonFileStore store(file);
    store.setBool("flag", false);
    store.setData("bytes", allBytes());
    store.setData("empty", "");
    store.setData("gone", "x");
    // Setting no value removes the key, unlike the empty string stored above, which must come back
    // as an empty value.
    store.setData("gone", std::nullopt);
    EXPECT_THAT(store.lastError(), IsEmpty());
    EXPECT_EQ(store.data("bytes"), allBytes()) << "reads answer from memory";
  }
  const JsonFileStore store(file);
  EXPECT_EQ(store.object("flag"), KeyValueStore::Value(false));
  // A Boolean is not data: asked for bytes, the store answers that there are none.
  EXPECT_EQ(store.data("flag"), std::nullopt);
  EXPECT_EQ(store.data("bytes"), allBytes());
  EXPECT_EQ(store.object("bytes"), KeyValueStore::Value(allBytes()));
  EXPECT_EQ(store.data("empty"), "");
  EXPECT_EQ(store.object("gone"), std::nullopt);
  EXPECT_EQ(json::parse(readText(file))["flag"], false) << "a Boolean stays a JSON Boolean";
}

TEST_F(JsonFileStoreTest, FileAndFoldersAreReadableByTheUserOnly) {
  // With no mask in force, the modes below come from what the store itself asks for and not from
  // the environment of the test run.
  const mode_t previous = ::umask(0);
  const fs::path nested = folder / "config" / "dotaru" / "settings.json";
  JsonFileStore store(nested);
  store.setBool("dotaru.isOn", true);
  ::umask(previous);
  EXPECT_THAT(store.lastError(), IsEmpty());
  EXPECT_EQ(mode(nested), 0600u);
  EXPECT_EQ(mode(nested.string() + ".lock"), 0600u);
  EXPECT_EQ(mode(folder / "config" / "dotaru"), 0700u);
  EXPECT_EQ(mode(folder / "config"), 0700u);

  // Loosens the file as another program might, to see that the next write does not carry this mode
  // over.
  fs::permissions(nested, fs::perms(0644));
  store.setBool("dotaru.isOn", false);
  EXPECT_EQ(mode(nested), 0600u) << "a rewrite makes the file private again";
}

TEST_F(JsonFileStoreTest, KeysItDidNotWriteAreKeptAsTheyAre) {
  // "app.notData" has the shape the store uses for its own bytes, but the text is not base64, so
  // it must count as someone else's value and not as damaged data.
  const json others = {{"app.shortcut", {{"key", "S"}, {"modifiers", {"ctrl", "alt"}}}},
                       {"app.text", "merhaba"},
                       {"app.number", 12.5},
                       {"app.null", nullptr},
                       {"app.notData", {{"data", "not base64!"}}}};
  writeText(file, others.dump());
  JsonFileStore store(file);
  // A foreign value is handed out as its JSON text, so the string keeps its quotation marks.
  EXPECT_EQ(store.object("app.text"), KeyValueStore::Value(KeyValueStore::Other{"\"merhaba\""}));
  EXPECT_EQ(store.object("app.notData"), KeyValueStore::Value(KeyValueStore::Other{R"({"data":"not base64!"})"}));
  EXPECT_EQ(store.data("app.notData"), std::nullopt);

  store.setBool("dotaru.isOn", false);
  json written = json::parse(readText(file));
  // With the store's own key taken out, the parsed objects are compared, so layout and key order
  // do not matter.
  written.erase("dotaru.isOn");
  EXPECT_EQ(written, others);
}

TEST_F(JsonFileStoreTest, SettingsReadWhatTheyWroteAndDefaultOverWrongTypes) {
  // Two kinds of wrong value: a string where a Boolean belongs, and data that decodes as base64
  // but is not JSON. The first passes the store as a foreign value, the second as valid bytes, so
  // Settings has to fall back to its defaults.
  writeText(file, R"({"dotaru.isOn":"no","dotaru.spellings":{"data":"bm90IGpzb24="}})");  // "not json"
  {
    JsonFileStore store(file);
    Settings settings(store);
    EXPECT_TRUE(settings.isOn());
    EXPECT_THAT(*settings.spellings(), IsEmpty());
    settings.setIsOn(false);
    // The spelling comes first and the typed word second, but the map read back below is keyed by
    // the typed word.
    settings.setSpelling("Napıyorsun", "napiyorsun");
    settings.addIgnored("İstanbul");
    settings.setEnabled(true, "org.gnome.TextEditor", "Metin Düzenleyici");
  }
  JsonFileStore store(file);
  const Settings settings(store);
  EXPECT_FALSE(settings.isOn());
  EXPECT_EQ(*settings.spellings(), (SpellingMap{{"napiyorsun", "Napıyorsun"}}));
  // The word was added as "İstanbul" and is kept in lower case, with the dotted capital turned
  // into a plain i.
  EXPECT_EQ(*settings.ignoredWords(), (WordSet{"istanbul"}));
  EXPECT_TRUE(settings.isEnabled("org.gnome.TextEditor"));
}

class UnreadableFile : public JsonFileStoreTest, public testing::WithParamInterface<std::string> {};

TEST_P(UnreadableFile, IsMovedAsideAndTheStoreStartsEmpty) {
  writeText(file, GetParam());
  JsonFileStore store(file);
  const Settings settings(store);
  EXPECT_TRUE(settings.isOn());
  EXPECT_THAT(*settings.spellings(), IsEmpty());
  EXPECT_FALSE(fs::exists(file));

  const auto aside = otherFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(std::regex_match(aside[0], std::regex(R"(settings\.json\.unreadable-\d{8}T\d{6}Z)"))) << aside[0];
  EXPECT_EQ(readText(folder / aside[0]), GetParam());
  ASSERT_TRUE(store.setAside());
  EXPECT_EQ(store.setAside()->copy, folder / aside[0]);
  EXPECT_TRUE(store.setAside()->atStart);
  EXPECT_THAT(store.setAside()->reason, testing::Not(IsEmpty()));
  EXPECT_THAT(store.lastError(), IsEmpty());

  store.setBool("dotaru.isOn", true);
  EXPECT_EQ(json::parse(readText(file)), json({{"dotaru.isOn", true}}));
  EXPECT_EQ(readText(folder / aside[0]), GetParam());
}

// "[true]", "\"text\"" and "null" are valid JSON but not objects, and count as unreadable just
// like cut-off text, a byte that is not UTF-8 and nesting 10000 deep.
INSTANTIATE_TEST_SUITE_P(Contents, UnreadableFile,
                         testing::Values("", "{\"dotaru.isOn\": tr", "not json", "[true]", "\"text\"", "null",
                                         "{\"a\":\"\xFF\"}", "{\"a\":" + std::string(10000, '[')));

TEST_F(JsonFileStoreTest, AFileMovedAsideIsNeverOverwritten) {
  writeText(file, "first");
  JsonFileStore first(file);
  writeText(file, "second");
  JsonFileStore second(file);
  first.setBool("a", true);
  writeText(file, "third");  // broken by someone else after loading
  first.setBool("a", false);
  ASSERT_TRUE(first.setAside());
  EXPECT_FALSE(first.setAside()->atStart) << "found by a write, which saved a new file";
  EXPECT_EQ(readText(first.setAside()->copy), "third");

  std::vector<std::string> contents;
  for (const auto& name : otherFiles()) contents.push_back(readText(folder / name));
  EXPECT_THAT(contents, testing::UnorderedElementsAre("first", "second", "third"));
  EXPECT_EQ(json::parse(readText(file)), json({{"a", false}}));
}

TEST_F(JsonFileStoreTest, AWriteStartsFromWhatOtherWritersLeft) {
  JsonFileStore one(file);
  // Both stores load before either writes, so `two` can know of "one" only by reading the file
  // again during its own write.
  JsonFileStore two(file);
  one.setBool("one", true);
  two.setBool("two", true);
  EXPECT_EQ(json::parse(readText(file)), json({{"one", true}, {"two", true}}));
  EXPECT_EQ(two.object("one"), KeyValueStore::Value(true));
}

TEST_F(JsonFileStoreTest, AWriteThatCannotReachTheDiskSaysWhyAndIsStillRead) {
  // A regular file stands where the store needs a folder, so neither the folder nor the settings
  // file can be created.
  writeText(folder / "blocker", "a file where a folder should be");
  JsonFileStore store(folder / "blocker" / "settings.json");
  store.setBool("dotaru.isOn", false);
  EXPECT_THAT(store.lastError(), testing::HasSubstr("blocker"));
  EXPECT_EQ(store.object("dotaru.isOn"), KeyValueStore::Value(false));
}

// Reads the file as the store would, or fails with the errno `failure` while it is not zero.
struct FlakyReader {
  int failure = 0;
  int calls = 0;
  JsonFileStore::ReadFile function() {
    return [this](const fs::path& path, std::string& bytes, std::string& error) {
      ++calls;
      if (failure == 0) return BoundedFile::read(path, bytes, error);
      error = "cannot read " + path.string() + ": " + std::strerror(failure);
      return BoundedFile::Read::failed;
    };
  }
};

class ReadFailure : public JsonFileStoreTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    // The base must run first, as it sets the `file` that is written next.
    JsonFileStoreTest::SetUp();
    writeText(file, saved);
    reader.failure = GetParam();
  }
  const std::string saved = R"({"dotaru.isOn":false,"dotaru.spellings":{"data":"e30="}})";
  FlakyReader reader;
};

TEST_P(ReadFailure, KeepsTheFileAndSaysWhy) {
  JsonFileStore store(file, reader.function());
  EXPECT_THAT(store.lastError(), testing::HasSubstr(std::strerror(GetParam())));
  // This read is the turning point: the caller was told there is no value and may go on with its
  // default. From here on the store must not write, or defaults could replace what the user had
  // saved.
  EXPECT_EQ(store.object("dotaru.isOn"), std::nullopt) << "the program starts from its defaults";

  store.setBool("dotaru.isOn", true);
  // Reading works again, yet the next write is still refused, because the default handed out
  // earlier cannot be taken back.
  reader.failure = 0;
  store.setData("dotaru.spellings", "{\"a\":\"b\"}");
  EXPECT_THAT(store.lastError(), testing::HasSubstr("not saved"));
  EXPECT_EQ(store.object("dotaru.isOn"), KeyValueStore::Value(true)) << "changes still seen in memory";
  EXPECT_EQ(readText(file), saved) << "defaults were handed out: no write may replace the user's values";
  EXPECT_THAT(otherFiles(), IsEmpty()) << "nothing moved aside";
  // A new store on the same path reads the saved value, so only the old store was barred from
  // writing.
  EXPECT_EQ(JsonFileStore(file).object("dotaru.isOn"), KeyValueStore::Value(false));
}

TEST_P(ReadFailure, AWriteBeforeAnyReadWaitsUntilTheFileCanBeRead) {
  JsonFileStore store(file, reader.function());
  // No value has been read yet, so no default has left the store. The change cannot be saved for
  // now, but later writes are not barred as they are in the test above.
  store.setBool("added", true);
  EXPECT_THAT(store.lastError(), testing::HasSubstr(std::strerror(GetParam())));
  EXPECT_EQ(readText(file), saved);

  reader.failure = 0;
  store.setBool("added", true);
  EXPECT_THAT(store.lastError(), IsEmpty());
  json expected = json::parse(saved);
  expected["added"] = true;
  // Both saved keys must be there beside "added"; a write made from the store's memory alone would
  // have dropped them.
  EXPECT_EQ(json::parse(readText(file)), expected) << "the write starts from the file, read at last";
}

TEST_P(ReadFailure, AReadRetriesTheFile) {
  JsonFileStore store(file, reader.function());
  // Cleared before the first read, so that read tries the file again, returns the saved value
  // instead of nothing and clears the error.
  reader.failure = 0;
  EXPECT_EQ(store.object("dotaru.isOn"), KeyValueStore::Value(false));
  EXPECT_THAT(store.lastError(), IsEmpty());
  store.setBool("added", true);
  EXPECT_EQ(json::parse(readText(file))["dotaru.isOn"], false);
  EXPECT_EQ(json::parse(readText(file))["added"], true);
}

// Too many open files in the process or the system, no permission, an input/output error: none of
// them says that the file is missing or broken, so the store may neither start afresh over it nor
// move it aside.
INSTANTIATE_TEST_SUITE_P(Errors, ReadFailure, testing::Values(EMFILE, EACCES, EIO, ENFILE));

// What stands at a path: a link and its target, a FIFO, a folder, or a file and its size.
std::string entryAt(const fs::path& path) {
  const auto status = fs::symlink_status(path);
  if (fs::is_symlink(status)) return "link to " + fs::read_symlink(path).string();
  if (fs::is_fifo(status)) return "FIFO";
  if (fs::is_directory(status)) return "folder";
  if (fs::is_regular_file(status)) return "file of " + std::to_string(fs::file_size(path)) + " bytes";
  return "other";
}

using test::StrangeSettingsFile;
using namespace std::chrono_literals;

class StrangeFile : public JsonFileStoreTest, public testing::WithParamInterface<StrangeSettingsFile> {};

// Nothing at the path can hang the store or make it read without end. Bad JSON is moved aside,
// saying so; what cannot be read at all stays as it is, and the run keeps its changes in memory.
TEST_P(StrangeFile, NeverBlocksAndOnlyBadJsonIsMovedAside) {
  GetParam().make(file);
  const std::string before = entryAt(file);
  std::optional<JsonFileStore> store;
  test::returnsWithin(5s, [&] { store.emplace(file); });
  if (GetParam().badJson) {
    EXPECT_THAT(store->lastError(), IsEmpty());
    ASSERT_TRUE(store->setAside());
    EXPECT_THAT(store->setAside()->reason, testing::HasSubstr(GetParam().said));
    EXPECT_EQ(otherFiles(), std::vector<std::string>{store->setAside()->copy.filename().string()});
    EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
    return;
  }
  EXPECT_THAT(store->lastError(), testing::AllOf(testing::HasSubstr(file.string()), testing::HasSubstr(GetParam().said)));
  EXPECT_FALSE(store->setAside());
  test::returnsWithin(5s, [&] {
    EXPECT_EQ(store->object("dotaru.isOn"), std::nullopt) << "the program starts from its defaults";
    store->setBool("dotaru.isOn", true);
  });
  EXPECT_THAT(store->lastError(), testing::HasSubstr("not saved"));
  EXPECT_EQ(store->object("dotaru.isOn"), KeyValueStore::Value(true));

  // A write before any read tries the file again, and leaves it too.
  std::optional<JsonFileStore> writer;
  test::returnsWithin(5s, [&] {
    writer.emplace(file);
    writer->setBool("dotaru.isOn", true);
  });
  EXPECT_THAT(writer->lastError(), testing::HasSubstr(GetParam().said));
  EXPECT_EQ(entryAt(file), before);
  EXPECT_THAT(otherFiles(), IsEmpty()) << "nothing moved aside, no temporary file left";
}

INSTANTIATE_TEST_SUITE_P(Entries, StrangeFile, testing::ValuesIn(test::strangeSettingsFiles()), test::strangeFileName);

TEST_F(JsonFileStoreTest, AFileOfTheLargestSizeIsRead) {
  std::string text = R"({"dotaru.isOn": false})";
  text.resize(BoundedFile::maxBytes, ' ');
  writeText(file, text);
  const JsonFileStore store(file);
  EXPECT_THAT(store.lastError(), IsEmpty());
  EXPECT_EQ(store.object("dotaru.isOn"), KeyValueStore::Value(false));
}

// Saving it would leave a file the next start could not read, hiding every value in it.
TEST_F(JsonFileStoreTest, AWriteTooLargeToReadBackIsRefused) {
  JsonFileStore store(file);
  store.setBool("dotaru.isOn", false);
  const std::string saved = readText(file);
  store.setData("huge", std::string(BoundedFile::maxBytes, 'x'));
  EXPECT_THAT(store.lastError(), testing::HasSubstr("more than 8 MiB"));
  EXPECT_EQ(readText(file), saved);
  EXPECT_EQ(store.data("huge"), std::string(BoundedFile::maxBytes, 'x')) << "still seen in memory";
  store.setData("huge", std::nullopt);
  EXPECT_THAT(store.lastError(), IsEmpty());
}

// The links are made by a function because the folder exists only once the test has been set up,
// long after the parameters were built.
struct LinkCase {
  std::string name;
  // Makes `file` a link (or a chain of links) in `folder`; returns the file it finally points to.
  std::function<fs::path(const fs::path& folder, const fs::path& file)> make;
};

class LinkedFile : public JsonFileStoreTest, public testing::WithParamInterface<LinkCase> {};

TEST_P(LinkedFile, IsWrittenAtItsTargetAndStaysALink) {
  fs::create_directories(folder / "dotfiles" / "dotaru");
  const fs::path target = GetParam().make(folder, file);
  // The raw text of the link, unresolved, so that a relative link rewritten as an absolute one
  // would be noticed.
  const std::string linkText = fs::read_symlink(file).string();
  {
    JsonFileStore store(file);
    store.setBool("dotaru.isOn", false);
    // The second write shows that the first left the link usable; a rename onto the link itself
    // would have put a regular file there.
    store.setBool("other", true);
    EXPECT_THAT(store.lastError(), IsEmpty());
  }
  // symlink_status looks at the link itself, where fs::status would follow it to the target.
  ASSERT_TRUE(fs::is_symlink(fs::symlink_status(file)));
  EXPECT_EQ(fs::read_symlink(file).string(), linkText);
  EXPECT_EQ(json::parse(readText(target)), json({{"dotaru.isOn", false}, {"other", true}}));
  // Targets written by writeText start with the default mode, so the store has to tighten it here
  // too.
  EXPECT_EQ(mode(target), 0600u);
  std::vector<std::string> besideTarget;
  for (const auto& entry : fs::directory_iterator(target.parent_path()))
    besideTarget.push_back(entry.path().filename().string());
  EXPECT_THAT(besideTarget, testing::Contains(target.filename().string()));
  // A rename is atomic only within one file system, and a link may lead to another one, so a
  // temporary file belongs beside the target. None may remain there after the writes.
  EXPECT_THAT(besideTarget, testing::Each(testing::Not(testing::HasSubstr(".tmp-")))) << "temporary renamed away";
  EXPECT_EQ(JsonFileStore(file).object("other"), KeyValueStore::Value(true));
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkedFile,
    testing::Values(
        LinkCase{"Absolute",
                 [](const fs::path& folder, const fs::path& file) {
                   const fs::path target = folder / "dotfiles" / "dotaru" / "settings.json";
                   writeText(target, R"({"other":false})");
                   fs::create_symlink(target, file);
                   return target;
                 }},
        LinkCase{"Relative",
                 [](const fs::path& folder, const fs::path& file) {
                   writeText(folder / "dotfiles" / "dotaru" / "settings.json", "{}");
                   // A relative target is resolved from the folder holding the link, not from the
                   // working directory of the process.
                   fs::create_symlink("dotfiles/dotaru/settings.json", file);
                   return folder / "dotfiles" / "dotaru" / "settings.json";
                 }},
        LinkCase{"Chain",
                 [](const fs::path& folder, const fs::path& file) {
                   writeText(folder / "dotfiles" / "dotaru" / "real.json", "{}");
                   // Relative to dotfiles/dotaru, where this inner link lives. Resolving each step
                   // from the outer link's folder would miss real.json.
                   fs::create_symlink("real.json", folder / "dotfiles" / "dotaru" / "current.json");
                   fs::create_symlink("dotfiles/dotaru/current.json", file);
                   return folder / "dotfiles" / "dotaru" / "real.json";
                 }},
        LinkCase{"NotYetWritten",
                 [](const fs::path& folder, const fs::path& file) {
                   // The link points to a file that does not exist yet, so the first write has to
                   // create it there and keep the link.
                   fs::create_symlink(folder / "dotfiles" / "dotaru" / "settings.json", file);
                   return folder / "dotfiles" / "dotaru" / "settings.json";
                 }}),
    [](const testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

TEST_F(JsonFileStoreTest, ABrokenFileBehindALinkIsMovedAsideBesideItsTarget) {
  fs::create_directories(folder / "dotfiles");
  writeText(folder / "dotfiles" / "settings.json", "not json");
  fs::create_symlink("dotfiles/settings.json", file);
  JsonFileStore store(file);
  store.setBool("a", true);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file)));
  std::vector<std::string> aside;
  // The broken file is looked for beside the target, not beside the link, and must still hold its
  // old text after the write.
  for (const auto& entry : fs::directory_iterator(folder / "dotfiles"))
    if (entry.path().filename().string().starts_with("settings.json.unreadable-"))
      aside.push_back(readText(entry.path()));
  EXPECT_THAT(aside, testing::ElementsAre("not json"));
}

TEST_F(JsonFileStoreTest, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
  // Values of 262144 bytes make a write long enough for the kill to land in the middle of one.
  const std::string old(1 << 18, 'o'), even(1 << 18, 'e'), odd(1 << 18, 'd');
  JsonFileStore(file).setData("value", old);
  for (int round = 0; round < 10; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      JsonFileStore store(file);
      // Endless on purpose: the child leaves only by SIGKILL and so never runs on into the
      // parent's part of the test.
      for (int i = 0;; ++i) store.setData("value", i % 2 ? odd : even);
    }
    // Grows from 300 to 15600 microseconds over the ten rounds, so the kill lands at different
    // moments of starting, loading and writing.
    std::this_thread::sleep_for(std::chrono::microseconds(300 + 1700 * round));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    ASSERT_TRUE(json::accept(readText(file))) << "round " << round;
    const JsonFileStore store(file);
    // Any of the three values is right, as the kill may come before the first write or after many;
    // a mixture or a missing value is not.
    EXPECT_THAT(store.data("value"), testing::Optional(testing::AnyOf(old, even, odd)));
  }
  // One more store gets to open and write after the last kill, which gives it the chance to remove
  // what the killed writers left.
  JsonFileStore(file).setBool("done", true);
  EXPECT_THAT(otherFiles(), IsEmpty()) << "temporary files of killed writers are cleaned up, nothing moved aside";
}

// The same, made certain: a file size limit kills the writer (SIGXFSZ) halfway through its write.
TEST_F(JsonFileStoreTest, AWriterKilledHalfwayThroughItsWriteLeavesTheOldFile) {
  const std::string old(1 << 20, 'o');
  JsonFileStore(file).setData("value", old);
  const std::string before = readText(file);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    JsonFileStore store(file);
    // The file may grow to 65536 bytes, far less than the 1 MiB value, so the write has to hit the
    // limit. The signal sent then ends the process by default, and the second limit keeps it from
    // leaving a core dump.
    const rlimit limit{1 << 16, 1 << 16}, noCore{0, 0};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::setrlimit(RLIMIT_CORE, &noCore);
    store.setData("value", std::string(1 << 20, 'n'));
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Without this check the test would prove nothing if the child had written everything and left
  // through _exit.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the write was not cut short";
  EXPECT_EQ(readText(file), before);
  EXPECT_EQ(JsonFileStore(file).data("value"), old);
}

TEST_F(JsonFileStoreTest, ProcessesWritingAtOnceKeepEachOthersKeys) {
  constexpr int writes = 60;
  std::vector<pid_t> children;
  for (const char* name : {"left", "right"}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must not leave this block: it would go on with the loop and fork children of its
    // own.
    if (child == 0) {
      JsonFileStore store(file);
      for (int i = 0; i < writes; ++i) {
        // Every write adds a key no other write uses, 120 in all, so a single update lost between
        // the two processes shows up as a missing key.
        store.setData(std::string(name) + "." + std::to_string(i), name);
        // Both processes end with i = 59, which is odd, so the value is false whichever of them
        // writes last.
        store.setBool("shared", i % 2 == 0);
      }
      ::_exit(store.lastError().empty() ? 0 : 1);
    }
    children.push_back(child);
  }
  // Expectations that fail in a child do not reach this process, so each child reports a write
  // error through its exit status.
  for (const pid_t child : children) EXPECT_TRUE(exitedCleanly(child));

  const JsonFileStore store(file);
  for (const char* name : {"left", "right"})
    for (int i = 0; i < writes; ++i)
      EXPECT_EQ(store.data(std::string(name) + "." + std::to_string(i)), name) << name << i;
  EXPECT_EQ(store.object("shared"), KeyValueStore::Value(false));
}

struct PathCase {
  // No value means the variable is unset, which is tested apart from a variable set to an empty
  // string.
  std::optional<std::string> configHome;
  std::string expected;  // "~" stands for HOME
};

class DefaultPath : public testing::TestWithParam<PathCase> {};

TEST_P(DefaultPath, FollowsXdgConfigHome) {
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  // Copied at once, because the pointer from getenv may no longer be valid after setenv or
  // unsetenv.
  const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
  const std::string home = std::getenv("HOME");
  if (GetParam().configHome) ::setenv("XDG_CONFIG_HOME", GetParam().configHome->c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");

  std::string expected = GetParam().expected;
  // "~/.config/x" becomes the home folder followed by "/.config/x"; the store itself never sees
  // the tilde.
  if (expected.starts_with("~")) expected = home + expected.substr(1);
  EXPECT_EQ(JsonFileStore::defaultPath(), fs::path(expected));

  // Puts the environment back for later tests in this process. The check above is an EXPECT and
  // not an ASSERT, so this runs even when it fails.
  if (previous) ::setenv("XDG_CONFIG_HOME", previous->c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
}

// Only an absolute path is taken from the variable; an empty or relative one gives the same result
// as an unset one.
INSTANTIATE_TEST_SUITE_P(Cases, DefaultPath,
                         testing::Values(PathCase{"/srv/conf", "/srv/conf/dotaru/settings.json"},
                                         PathCase{std::nullopt, "~/.config/dotaru/settings.json"},
                                         PathCase{"", "~/.config/dotaru/settings.json"},
                                         PathCase{"relative/conf", "~/.config/dotaru/settings.json"}));

}  // namespace
}  // namespace dotaru
