#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DotaruCore/WordFrequencies.h"

namespace dotaru {
namespace {

TEST(WordFrequencies, GroupsTheVariantsOfAWordUnderItsKey) {
  const auto list = WordFrequencies::fromTsv("önizleme\t57\nonizleme\t2\nturu\t3\ntürü\t420\nbad line\nx\t0\nturu\t4\n");
  std::vector<WordFrequencies::Variant> variants;
  list.variants("turu", variants);
  ASSERT_EQ(variants.size(), 2u);
  EXPECT_EQ(variants[0].word, "türü");
  EXPECT_EQ(variants[0].count, 420u);
  EXPECT_EQ(variants[1].word, "turu");
  EXPECT_EQ(variants[1].count, 7u);  // given twice
  EXPECT_EQ(list.count("önizleme"), 57u);
  EXPECT_EQ(list.count("önızleme"), 0u);
  EXPECT_EQ(list.count("x"), 0u);
  EXPECT_EQ(list.size(), 4u);
}

TEST(WordFrequencies, TheBinaryFormLoadsAndMapsAsBuilt) {
  const auto built = WordFrequencies::fromTsv("öntanımlı\t698\nontanımlı\t1\naçar\t29\n");
  const std::string bytes = built.toBinary();
  const auto loaded = WordFrequencies::fromBinary(bytes);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->count("öntanımlı"), 698u);
  EXPECT_EQ(loaded->toBinary(), bytes);

  const auto file = std::filesystem::temp_directory_path() / "dotaru-word-frequencies-test.bin";
  std::ofstream(file, std::ios::binary) << bytes;
  const auto mapped = WordFrequencies::mapBinary(file);
  std::filesystem::remove(file);
  ASSERT_TRUE(mapped);
  EXPECT_EQ(mapped->count("açar"), 29u);
}

TEST(WordFrequencies, RefusesDamagedBytes) {
  const std::string bytes = WordFrequencies::fromTsv("açar\t29\nacar\t2\n").toBinary();
  EXPECT_FALSE(WordFrequencies::fromBinary(bytes.substr(0, bytes.size() - 1)));
  EXPECT_FALSE(WordFrequencies::fromBinary(""));
  std::string wrongVersion = bytes;
  wrongVersion[8] = 9;
  EXPECT_FALSE(WordFrequencies::fromBinary(wrongVersion));
  std::string outside = bytes;
  outside[24 + 4] = 0x7F;  // the first record's word offset, past the blob
  EXPECT_FALSE(WordFrequencies::fromBinary(outside));
}

}  // namespace
}  // namespace dotaru
