/*
 * Tests how PatternTable turns tab-separated lines of key, pattern and flag into signed ranks, and
 * how that table survives being laid out as bytes and loaded again. The first tests parse small
 * texts written in place, and further ones check the shipped data against fixed counts and its
 * binary file against its source. The last tests damage the binary form and expect it to be
 * refused, both in memory and as a file that ends the process.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DotaruCore/DataFolder.h"
#include "DotaruCore/PatternTable.h"

using dotaru::PatternTable;

namespace {

// Gives an empty string when no data folder exists or the file cannot be opened, so callers must
// check for emptiness before comparing. Binary mode keeps the bytes as they are on disk.
std::string readBundleFile(std::string_view name) {
  const auto folder = dotaru::DataFolder::firstExisting(dotaru::DataFolder::candidates());
  if (!folder) return "";
  std::ifstream in(*folder / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// The size of a rank is the line's position among the lines of its own key, counted from 1, and
// the flag gives the sign. The three c lines become 1, -2 and 3, and the g line starts again at
// -1.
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
  // Xd comes last but has rank 1, so skipped lines use up no position.
  EXPECT_EQ(table.entryCount("c"), 1);
  EXPECT_EQ(table.rank("c", "Xd"), 1);
  EXPECT_FALSE(table.rank("c", "Xa"));
  EXPECT_FALSE(table.rank("c", "Xb"));
  // The comment line has three well-formed fields, so it is the leading # that keeps it out.
  EXPECT_FALSE(table.rank("#", "X"));
}

// The second Xa does not replace the first, yet it takes position 2, which puts Xb at 3. The entry
// count is therefore the number of accepted lines, not of distinct patterns.
TEST(PatternTable, FirstOccurrenceWinsButDuplicatesCount) {
  const PatternTable table("c\tXa\t1\nc\tXa\t0\nc\tXb\t1\n");
  EXPECT_EQ(table.rank("c", "Xa"), 1);
  EXPECT_EQ(table.rank("c", "Xb"), 3);
  EXPECT_EQ(table.entryCount("c"), 3);
}

// A flag with a trailing blank, an empty flag and "01" all make the rank negative, but the lines
// still count, so e stands at 5. An empty third field is a field, unlike a missing one, which
// drops the line.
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
  // The key is shortened while reading the text, not when asking: "cx" finds nothing although its
  // line was filed under "c".
  EXPECT_EQ(table.entryCount("cx"), 0);
}

// Neither blanks nor the number of X marks is checked: an empty pattern, one without X and one
// with two are stored and take ranks 2 to 4.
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
  // If the carriage return stayed in the last field, the flag would read "1\r" and the rank of Xa
  // would turn negative.
  const PatternTable crlf("# comment\r\nc\tXa\t1\r\nc\tXb\t0\r\n\r\ng\tXa\t1\r\n");
  EXPECT_EQ(crlf.rank("c", "Xa"), 1);
  EXPECT_EQ(crlf.rank("c", "Xb"), -2);
  EXPECT_EQ(crlf.rank("g", "Xa"), 1);
  EXPECT_EQ(crlf.entryCount("c"), 2);
  // A carriage return elsewhere stays part of the text.
  const PatternTable inner("c\tX\ra\t1\nc\tXb\t1\r");
  EXPECT_EQ(inner.rank("c", "X\ra"), 1);
  // The text ends in a carriage return with no line feed after it, so the flag is "1\r", not
  // exactly "1", and the rank is -2.
  EXPECT_EQ(inner.rank("c", "Xb"), -2);
}

TEST(PatternTable, SharedTableHoldsTheShippedPatterns) {
  const PatternTable& shared = PatternTable::shared();
  // The same address twice shows that the table is built once and shared.
  EXPECT_EQ(&shared, &PatternTable::shared());
  // These counts are tied to the shipped data and must be updated together with it.
  EXPECT_EQ(shared.entryCount("c"), 2566);
  EXPECT_EQ(shared.entryCount("g"), 757);
  EXPECT_EQ(shared.entryCount("i"), 2975);
  EXPECT_EQ(shared.entryCount("o"), 1623);
  EXPECT_EQ(shared.entryCount("s"), 3213);
  EXPECT_EQ(shared.entryCount("u"), 2408);
  EXPECT_EQ(shared.rank("c", "bu aXa"), -1);
  EXPECT_EQ(shared.rank("c", "na Xog"), 3);
}

// The binary form the programs load is the one the shipped source gives.
TEST(PatternTable, TheBinaryFormIsTheSourceLaidOut) {
  const std::string tsv = readBundleFile(PatternTable::resourceName), binary = readBundleFile(PatternTable::binaryName);
  // Without this check, two unreadable files would both come back empty and the failure would be
  // harder to understand.
  ASSERT_FALSE(tsv.empty());
  // A change to the source needs a newly made binary, or this comparison fails. EXPECT_TRUE
  // reports a mismatch without printing both byte strings.
  EXPECT_TRUE(PatternTable(tsv).toBinary() == binary);
}

TEST(PatternTable, TheBinaryFormKeepsEveryRankAndCount) {
  const std::string tsv = "c\tXa\t1\nc\tbXa\t0\nc\tX1\t1\nc\tno centre\t0\ng\t aX \t1\ni\tXi\t0\n";
  const auto loaded = PatternTable::fromBinary(PatternTable(tsv).toBinary());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->rank("c", "Xa"), 1);
  EXPECT_EQ(loaded->rank("c", "bXa"), -2);
  EXPECT_EQ(loaded->rank("c", "X1"), 3);
  EXPECT_EQ(loaded->rank("c", "no centre"), -4);
  EXPECT_EQ(loaded->rank("g", " aX "), 1);
  EXPECT_FALSE(loaded->rank("c", "Xb"));
  EXPECT_EQ(loaded->entryCount("c"), 4);
  EXPECT_EQ(loaded->entryCount("i"), 1);
  // Thirteen symbols with the centre at index 10. The expected rank is not written out: it is
  // whatever the table parsed from the text gives for the same context.
  const std::uint8_t context[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 2, PatternTable::centreSymbol, 1, 0};
  EXPECT_EQ(loaded->bestRank(loaded->root("c"), context, 13), PatternTable(tsv).bestRank(PatternTable(tsv).root("c"), context, 13));
  // Laying the loaded table out again must give identical bytes, so loading loses nothing that the
  // format holds.
  EXPECT_EQ(loaded->toBinary(), PatternTable(tsv).toBinary());
}

// A damaged, cut or older file is refused as a whole, never half loaded.
TEST(PatternTable, RefusesADamagedBinaryForm) {
  const std::string good = PatternTable("c\tXa\t1\nc\tbXa\t0\ng\tX\t1\n").toBinary();
  // Shows that the undamaged bytes load, so the refusals below come from the damage.
  ASSERT_TRUE(PatternTable::fromBinary(good));
  const auto changed = [&](std::size_t at, char byte) {
    std::string bad = good;
    bad[at] = byte;
    return bad;
  };
  // 32 bytes of header, 16 for the empty first node, then 8 into the second node: offset 56. The
  // cut at 60 bytes falls inside that same node, which spans 48 to 63.
  const std::size_t firstChild = 32 + 16 + 8;  // of the node after the empty one
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut in the header", good.substr(0, 20)},
      {"cut in the nodes", good.substr(0, 60)},
      {"cut at the end", good.substr(0, good.size() - 1)},
      {"longer", good + "x"},
      {"another magic", changed(0, 'd')},
      {"an older version", changed(8, 1)},
      {"a child past the nodes", changed(firstChild + 3, 0x7f)},
      {"a symbol past the alphabet", changed(32 + 16 + 7, 0x40)},
      {"the source text", "c\tXa\t1\n"},
  };
  // Length is checked both ways: one byte missing and one byte extra are each refused.
  for (const auto& c : cases) EXPECT_FALSE(PatternTable::fromBinary(c.bytes)) << c.name;
}

// The file the programs read: refused, it stops them like a missing one.
TEST(PatternTable, ADamagedBinaryFileStopsLikeAMissingOne) {
  const auto dir = std::filesystem::temp_directory_path() / "dotaru-bundle-damaged-table";
  std::filesystem::create_directories(dir);
  const auto load = [](const std::filesystem::path& file) { return PatternTable::mapBinary(file).has_value(); };
  const char* message = "^turkish-patterns.bin missing from the DotaruCore bundle\n$";
  // EXPECT_EXIT runs the call in a child process, so the exit does not end the test run. At this
  // point the folder holds no table yet, which gives the message for a missing file.
  EXPECT_EXIT(dotaru::DataFolder::openOrStop({dir}, PatternTable::binaryName, load), ::testing::ExitedWithCode(1),
              message);
  const std::string good = PatternTable("c\tXa\t1\n").toBinary();
  // The unnamed stream closes at the end of the statement, so the bytes are written out before the
  // file is mapped.
  std::ofstream(dir / PatternTable::binaryName, std::ios::binary) << good;
  EXPECT_EQ(PatternTable::mapBinary(dir / PatternTable::binaryName)->rank("c", "Xa"), 1);
  std::ofstream(dir / PatternTable::binaryName, std::ios::binary) << good.substr(0, good.size() - 2);
  EXPECT_EXIT(dotaru::DataFolder::openOrStop({dir}, PatternTable::binaryName, load), ::testing::ExitedWithCode(1),
              message);
  // The first exit check needs the file to be absent, so it must not be left for the next run.
  std::filesystem::remove_all(dir);
}
