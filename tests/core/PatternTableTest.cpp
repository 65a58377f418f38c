#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DotaruCore/PatternTable.h"

using dotaru::PatternTable;

TEST(PatternTable, ReadsRanksInFileOrderWithTheirSign) {
  const PatternTable table("c\tXa\t1\nc\tXb\t0\nc\tXc\t1\ng\tXa\t-1\n");
  EXPECT_EQ(table.rank("c", "Xa"), 1);
  EXPECT_EQ(table.rank("c", "Xb"), -2);
  EXPECT_EQ(table.rank("c", "Xc"), 3);
  EXPECT_EQ(table.rank("g", "Xa"), -1);
  EXPECT_EQ(table.entryCount("c"), 3);
}

TEST(PatternTable, SkipsMalformedLinesWithoutCountingThem) {
  const PatternTable table(
      "# a comment\tX\t1\n"
      "\n"
      "c\tXa\n"             // two fields
      "c\tXb\t1\t\n"        // four fields, the last empty
      "\tXc\t1\n"           // empty key
      "c\tXd\t1\n");
  EXPECT_EQ(table.entryCount("c"), 1);
  EXPECT_EQ(table.rank("c", "Xd"), 1);
  EXPECT_FALSE(table.rank("c", "Xa"));
  EXPECT_FALSE(table.rank("c", "Xb"));
  EXPECT_FALSE(table.rank("#", "X"));
}

TEST(PatternTable, FirstOccurrenceWinsButDuplicatesCount) {
  const PatternTable table("c\tXa\t1\nc\tXa\t0\nc\tXb\t1\n");
  EXPECT_EQ(table.rank("c", "Xa"), 1);
  EXPECT_EQ(table.rank("c", "Xb"), 3);
  EXPECT_EQ(table.entryCount("c"), 3);
}

TEST(PatternTable, OnlyAnExactOneFlagIsPositive) {
  const PatternTable table("c\ta\t1\nc\tb\t1 \nc\tc\t\nc\td\t01\nc\te\t1\n");
  EXPECT_EQ(table.rank("c", "a"), 1);
  EXPECT_EQ(table.rank("c", "b"), -2);
  EXPECT_EQ(table.rank("c", "c"), -3);
  EXPECT_EQ(table.rank("c", "d"), -4);
  EXPECT_EQ(table.rank("c", "e"), 5);
}

TEST(PatternTable, UsesTheFirstCharacterOfTheKeyField) {
  const PatternTable table("cx\tXa\t1\n");
  EXPECT_EQ(table.rank("c", "Xa"), 1);
  EXPECT_EQ(table.entryCount("cx"), 0);
}

TEST(PatternTable, PatternsAreVerbatimIncludingBlanksAndEmpty) {
  const PatternTable table("c\t a X \t1\nc\t\t0\nc\taXbX\t1\nc\tno centre\t1\n");
  EXPECT_EQ(table.rank("c", " a X "), 1);
  EXPECT_FALSE(table.rank("c", "a X"));
  EXPECT_EQ(table.rank("c", ""), -2);
  EXPECT_EQ(table.rank("c", "aXbX"), 3);
  EXPECT_EQ(table.rank("c", "no centre"), 4);
}

TEST(PatternTable, AbsentKeysAndPatternsGiveNothing) {
  const PatternTable table("c\tXa\t1\n");
  EXPECT_FALSE(table.rank("z", "Xa"));
  EXPECT_FALSE(table.rank("c", "Xb"));
  EXPECT_FALSE(table.rank("c", "X"));  // a prefix of a pattern is not a pattern
  EXPECT_EQ(table.entryCount("z"), 0);
}

// A file converted to CR LF line ends reads exactly like the original.
TEST(PatternTable, CarriageReturnBeforeLineFeedBelongsToTheLineEnd) {
  const PatternTable crlf("# comment\r\nc\tXa\t1\r\nc\tXb\t0\r\n\r\ng\tXa\t1\r\n");
  EXPECT_EQ(crlf.rank("c", "Xa"), 1);
  EXPECT_EQ(crlf.rank("c", "Xb"), -2);
  EXPECT_EQ(crlf.rank("g", "Xa"), 1);
  EXPECT_EQ(crlf.entryCount("c"), 2);
  // A carriage return elsewhere stays part of the text.
  const PatternTable inner("c\tX\ra\t1\nc\tXb\t1\r");
  EXPECT_EQ(inner.rank("c", "X\ra"), 1);
  EXPECT_EQ(inner.rank("c", "Xb"), -2);
}

TEST(PatternTable, SharedTableHoldsTheShippedPatterns) {
  const PatternTable& shared = PatternTable::shared();
  EXPECT_EQ(&shared, &PatternTable::shared());
  EXPECT_EQ(shared.entryCount("c"), 2566);
  EXPECT_EQ(shared.entryCount("g"), 757);
  EXPECT_EQ(shared.entryCount("i"), 2975);
  EXPECT_EQ(shared.entryCount("o"), 1623);
  EXPECT_EQ(shared.entryCount("s"), 3213);
  EXPECT_EQ(shared.entryCount("u"), 2408);
  EXPECT_EQ(shared.rank("c", "bu aXa"), -1);
  EXPECT_EQ(shared.rank("c", "na Xog"), 3);
}

class PatternTableBundle : public ::testing::Test {
 protected:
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

TEST_F(PatternTableBundle, TriesTheCandidatesInOrder) {
  const auto first = dir / "first", second = dir / "second";
  std::filesystem::create_directories(second);
  EXPECT_EQ(PatternTable::locateBundle({first, second}), second);
  std::filesystem::create_directories(first);
  EXPECT_EQ(PatternTable::locateBundle({first, second}), first);
  EXPECT_FALSE(PatternTable::locateBundle({dir / "none"}));
}

TEST_F(PatternTableBundle, InstalledLocationComesBeforeTheExecutableFolder) {
  const auto candidates = PatternTable::bundleCandidates("/opt/dotaru/bin");
  ASSERT_EQ(candidates.size(), 3u);
  EXPECT_EQ(candidates[0].lexically_normal(), "/opt/dotaru/share/dotaru/Dotaru_DotaruCore.bundle");
  EXPECT_EQ(candidates[1], "/opt/dotaru/bin/Dotaru_DotaruCore.bundle");
}

TEST_F(PatternTableBundle, StopsWithAMessageWhenTheBundleIsMissing) {
  EXPECT_EXIT(PatternTable::loadOrStop({dir / "missing"}), ::testing::ExitedWithCode(1),
              "^unable to find bundle named Dotaru_DotaruCore\n$");
}

TEST_F(PatternTableBundle, StopsWithAMessageWhenTheResourceIsMissingOrNotUtf8) {
  EXPECT_EXIT(PatternTable::loadOrStop({dir}), ::testing::ExitedWithCode(1),
              "^turkish-patterns.tsv missing from the DotaruCore bundle\n$");
  std::ofstream(dir / "turkish-patterns.tsv", std::ios::binary) << "c\tX\xff\t1\n";
  EXPECT_EXIT(PatternTable::loadOrStop({dir}), ::testing::ExitedWithCode(1),
              "^turkish-patterns.tsv missing from the DotaruCore bundle\n$");
}

TEST_F(PatternTableBundle, LoadsTheResourceOfTheBundleFound) {
  std::ofstream(dir / "turkish-patterns.tsv", std::ios::binary) << "s\tXu\t1\n";
  const PatternTable table = PatternTable::loadOrStop({dir / "missing", dir});
  EXPECT_EQ(table.rank("s", "Xu"), 1);
}
