#include <gtest/gtest.h>

#include "DotaruCore/TokenFilter.h"

namespace TokenFilter = dotaru::TokenFilter;

TEST(TokenFilter, SpellingKeyLowerCasesTurkishThenAsciifies) {
  const std::pair<const char*, const char*> cases[] = {
      {"Işık", "isik"}, {"IŞIK", "isik"}, {"ışık", "isik"}, {"isik", "isik"},   {"İyi", "iyi"},
      {"iyi", "iyi"},   {"NAPIYORSUN", "napiyorsun"},       {"Çalış", "calis"}, {" Slm ", " slm "},
  };
  for (const auto& [word, key] : cases) EXPECT_EQ(TokenFilter::spellingKey(word), key) << word;
}

TEST(TokenFilter, NormalizeOnlyLowerCases) {
  EXPECT_EQ(TokenFilter::normalize("IŞIK"), "ışık");
  EXPECT_EQ(TokenFilter::normalize("İstanbul"), "istanbul");
}

TEST(TokenFilter, DecidesWhichWordsMayBeCorrected) {
  const dotaru::WordSet none;
  const std::pair<const char*, bool> cases[] = {
      {"a", false},          {"ab", true},       {"", false},           {"ş", false},
      {"abc1", false},       {"½x", false},      {"x٣", false},         {"usr/bin", false},
      {"a_b", false},        {"x=y", false},     {"~/x", false},        {"$HOME", false},
      {"ad@b", false},       {"a\\b", false},    {"a.b", false},        {"a:b", false},
      {"-rf", false},        {"rf-", false},     {"--force", false},    {"a--b", false},
      {"kultur-sanat", true}, {"a-b", true},     {"a–b", true},         {"nasilsin", true},
      {"e\xCC\x81", false},  // one character
  };
  for (const auto& [word, expected] : cases) EXPECT_EQ(TokenFilter::shouldCorrect(word, none), expected) << word;
}

TEST(TokenFilter, IgnoredWordsMatchWhateverTheirCase) {
  const dotaru::WordSet ignored = {"istanbul"};
  for (const char* word : {"Istanbul", "İstanbul", "ISTANBUL", "istanbul", "ıstanbul"})
    EXPECT_FALSE(TokenFilter::shouldCorrect(word, ignored)) << word;
  EXPECT_TRUE(TokenFilter::shouldCorrect("ankara", ignored));
}
