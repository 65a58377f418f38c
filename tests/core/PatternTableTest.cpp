#include <gtest/gtest.h>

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
