/*
 * Checks the rules that decide which typed words may be corrected, and the folding used to look
 * words up. Small tables fix the expected answers for case, digits, punctuation and ignored words.
 * The last test has no expected values: it builds a large set of texts and requires the quick word
 * check and the character-based one to agree on each. Its input mixes hand-picked pieces, a range
 * of two-byte letters and words read from the deasciifier's data file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DotaruCore/TokenFilter.h"

namespace TokenFilter = dotaru::TokenFilter;

namespace {

// The words of the checked deasciifier cases, both columns, punctuation and all.
std::vector<std::string> caseWords() {
  std::ifstream in(DOTARU_TEST_DATA "/deasciify-cases.tsv", std::ios::binary);
  std::vector<std::string> words;
  for (std::string line; std::getline(in, line);) {
    for (char& c : line)
      if (c == '\t') c = ' ';
    std::istringstream fields(line);
    for (std::string word; fields >> word;) words.push_back(word);
  }
  return words;
}

std::string upperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

}  // namespace

// The order matters: "IŞIK" lower-cases to "ışık", and only then do ı and ş become i and s. Blanks
// are kept, so the key does no trimming.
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

// A word needs at least two characters, and a hyphen is accepted only singly between letters.
// Digits of any script rule a word out, as do the marks of paths, variables and addresses. The
// ignored set is empty, so the word's form alone decides.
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

// Lower-casing alone would not be enough here: "ISTANBUL" becomes "ıstanbul", which differs from
// the stored "istanbul". The dotted and dotless i have to be treated alike.
TEST(TokenFilter, IgnoredWordsMatchWhateverTheirCase) {
  const dotaru::WordSet ignored = {"istanbul"};
  for (const char* word : {"Istanbul", "İstanbul", "ISTANBUL", "istanbul", "ıstanbul"})
    EXPECT_FALSE(TokenFilter::shouldCorrect(word, ignored)) << word;
  EXPECT_TRUE(TokenFilter::shouldCorrect("ankara", ignored));
}

// looksLikeWord answers simple words without Unicode's tables; it must never differ from the
// answer found by segmenting into characters.
TEST(TokenFilter, QuickAnswerIsTheAnswerByCharacters) {
  // The pieces include marks that join the preceding character, "\r\n" as one character, and
  // broken UTF-8. NUL is built with a length because the literal "\0" would convert to an empty
  // string. The 36 pieces give 36 + 1296 + 46656 = 47988 combinations.
  const std::vector<std::string> pieces = {
      "a", "Z", "ş", "İ", "ı", "Ü", "â", "é", "ſ", "×", "1", "٣", "½", "'", "-", "–", ".", "/", "_", "@",
      "\xCC\x81" /* combining acute */, "\xCC\xA7" /* combining cedilla */, "\xE2\x80\x8D" /* ZWJ */,
      "\r", "\n", "\r\n", " ", std::string(1, '\0'), "Ж", "中", "😀", "\xC2\xAD" /* soft hyphen */,
      "\x80", "\xC4", "\xC5\x41", "\xF0\x9F",
  };
  std::vector<std::string> words = {""};
  // Every text of up to three pieces: each piece before, between and after any other.
  for (const auto& a : pieces) {
    words.push_back(a);
    for (const auto& b : pieces) {
      words.push_back(a + b);
      for (const auto& c : pieces) words.push_back(a + b + c);
    }
  }
  // Every scalar the quick answer takes apart from ASCII, between letters and alone.
  for (int lead = 0xC2; lead <= 0xC6; ++lead)
    for (int next = 0x80; next <= 0xBF; ++next) {
      // Leads C2 to C6 with every continuation byte cover U+0080 to U+01BF, 320 scalars.
      const std::string letter = {static_cast<char>(lead), static_cast<char>(next)};
      words.push_back(letter);
      words.push_back("a" + letter + "b");
      words.push_back(letter + "-" + letter);
    }
  for (const auto& word : caseWords()) {
    for (const auto& w : {word, upperAscii(word)}) {
      words.push_back(w);
      for (const auto& piece : pieces) {
        words.push_back(piece + w);
        words.push_back(w + piece);
        // The middle is counted in bytes, so the piece may land inside a multi-byte letter and
        // make the text malformed on purpose.
        words.push_back(w.substr(0, w.size() / 2) + piece + w.substr(w.size() / 2));
      }
    }
  }
  for (const auto& word : words)
    ASSERT_EQ(TokenFilter::looksLikeWord(word), TokenFilter::looksLikeWordByCharacters(word)) << word;
}
