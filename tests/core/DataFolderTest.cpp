/*
 * Checks how the data folder is found among candidates and how its pattern file is read. A program
 * stops with a message when the folder or file is unusable, while PatternTable::load hands the
 * same kind of message back to its caller. Each test works in a temporary folder of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DotaruCore/DataFolder.h"
#include "DotaruCore/PatternTable.h"

namespace dotaru {
namespace {

class DataFolderTest : public ::testing::Test {
 protected:
  // The test's name in the path keeps the tests apart. Removing the folder first clears what an
  // interrupted run may have left, which would otherwise pass for an existing candidate.
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("dotaru-bundle-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

// The second folder is found only while the first does not exist; once both do, the earlier one
// wins.
TEST_F(DataFolderTest, TriesTheCandidatesInOrder) {
  const auto first = dir / "first", second = dir / "second";
  std::filesystem::create_directories(second);
  EXPECT_EQ(DataFolder::firstExisting({first, second}), second);
  std::filesystem::create_directories(first);
  EXPECT_EQ(DataFolder::firstExisting({first, second}), first);
  EXPECT_FALSE(DataFolder::firstExisting({dir / "none"}));
}

TEST_F(DataFolderTest, InstalledLocationComesBeforeTheExecutableFolder) {
  const auto candidates = DataFolder::candidates("/opt/dotaru/bin");
  ASSERT_EQ(candidates.size(), 3u);
  // Paths compare by their text, so this one is normalised before the comparison.
  EXPECT_EQ(candidates[0].lexically_normal(), "/opt/dotaru/share/dotaru/Dotaru_DotaruCore.bundle");
  EXPECT_EQ(candidates[1], "/opt/dotaru/bin/Dotaru_DotaruCore.bundle");
}

// EXPECT_EXIT runs the call in a child process and matches what it writes to standard error, so
// the test itself survives the exit.
TEST_F(DataFolderTest, StopsWithAMessageWhenTheFolderIsMissing) {
  EXPECT_EXIT(DataFolder::readTextOrStop({dir / "missing"}, PatternTable::resourceName),
              ::testing::ExitedWithCode(1), "^unable to find bundle named Dotaru_DotaruCore\n$");
}

TEST_F(DataFolderTest, StopsWithAMessageWhenTheFileIsMissingOrNotUtf8) {
  EXPECT_EXIT(DataFolder::readTextOrStop({dir}, PatternTable::resourceName), ::testing::ExitedWithCode(1),
              "^turkish-patterns.tsv missing from the DotaruCore bundle\n$");
  // The byte FF never occurs in UTF-8. A damaged file gets the same message as a missing one.
  std::ofstream(dir / "turkish-patterns.tsv", std::ios::binary) << "c\tX\xff\t1\n";
  EXPECT_EXIT(DataFolder::readTextOrStop({dir}, PatternTable::resourceName), ::testing::ExitedWithCode(1),
              "^turkish-patterns.tsv missing from the DotaruCore bundle\n$");
}

// A library reports what the program would stop with, and its host keeps running.
TEST_F(DataFolderTest, LoadingTheTableGivesTheProgramsMessageInsteadOfStopping) {
  std::filesystem::create_directories(dir / "empty");
  std::filesystem::create_directories(dir / "damaged");
  // The table in its text form is not valid content for the binary file.
  std::ofstream(dir / "damaged" / "turkish-patterns.bin", std::ios::binary) << "c\tXa\t1\n";
  const struct {
    std::filesystem::path folder;
    std::string message;
  } cases[] = {
      {dir / "missing", "unable to find bundle named Dotaru_DotaruCore"},
      {dir / "empty", "turkish-patterns.bin missing from the DotaruCore bundle"},
      {dir / "damaged", "turkish-patterns.bin missing from the DotaruCore bundle"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(PatternTable::load({c.folder}, error), nullptr) << c.folder;
    EXPECT_EQ(error, c.message) << c.folder;
  }
  // A table written by toBinary must load again with the same rank, and the missing first folder
  // must not prevent that.
  std::ofstream(dir / "turkish-patterns.bin", std::ios::binary) << PatternTable("s\tXu\t1\n").toBinary();
  std::string error;
  const auto table = PatternTable::load({dir / "missing", dir}, error);
  ASSERT_NE(table, nullptr) << error;
  EXPECT_EQ(table->rank("s", "Xu"), 1);
}

TEST_F(DataFolderTest, ThePatternTableReadsTheFileOfTheFolderFound) {
  std::ofstream(dir / "turkish-patterns.tsv", std::ios::binary) << "s\tXu\t1\n";
  const PatternTable table(DataFolder::readTextOrStop({dir / "missing", dir}, PatternTable::resourceName));
  EXPECT_EQ(table.rank("s", "Xu"), 1);
}

}  // namespace
}  // namespace dotaru
