/*
 * Checks how a dictionary file is read from JSON and written back. Two tables drive decoding: one
 * pairs JSON text with the value it must give, the other with part of the error message it must
 * raise. Separate tests cover files of a newer version, which raise a different exception carrying
 * the version, the exact text written, and a round trip through both directions. Comparisons use
 * the equality of DictionaryFile, whose braces hold the version, the spellings and the ignored
 * words in that order.
 */
#include <limits>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DotaruCore/DictionaryFile.h"

namespace dotaru {
namespace {

using testing::HasSubstr;

// The name becomes part of the test's name, so it must be unique in its table and hold only ASCII
// letters, digits and underscores.
struct DecodeCase {
  std::string name;
  std::string json;
  DictionaryFile file;
};

class DictionaryFileDecoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(DictionaryFileDecoding, ReadsAnyLayoutAndIgnoresOtherMembers) {
  EXPECT_EQ(DictionaryFile::decode(GetParam().json), GetParam().file);
}

// Versions 0 and -5 decode and keep their number, so the lower end is not checked. A null
// "spellings" or "ignoredWords" reads like a missing one, whereas a null version is an error in
// the failure table below.
INSTANTIATE_TEST_SUITE_P(
    Cases, DictionaryFileDecoding,
    testing::Values(
        DecodeCase{"versionOnly", R"({"version":1})", {1, {}, {}}},
        DecodeCase{"nulls", R"({"version":1,"spellings":null,"ignoredWords":null})", {1, {}, {}}},
        DecodeCase{"versionZero", R"({"version":0})", {0, {}, {}}},
        DecodeCase{"versionNegative", R"({"version":-5})", {-5, {}, {}}},
        DecodeCase{"anyOrderAndExtras",
                   "{ \"extra\": [1, {\"a\": 2}],\n\t\"ignoredWords\": [\"b\", \"a\"],\r\n"
                   "  \"version\": 1, \"spellings\": {\"slm\": \"selam\"} }",
                   {1, {{"slm", "selam"}}, {"b", "a"}}},
        DecodeCase{"escapes", R"({"version":1,"spellings":{"su":"\u015fu"},"ignoredWords":["a\"b"]})",
                   {1, {{"su", "şu"}}, {"a\"b"}}},
        // A UTF-8 byte order mark is skipped, as editors on other systems write one.
        DecodeCase{"byteOrderMark", "\xEF\xBB\xBF{\"version\":1}", {1, {}, {}}},
        // Of duplicate members the last one counts, as when the file's entries are applied in order.
        DecodeCase{"duplicateMembers", R"({"version":7,"version":1,"spellings":{"slm":"a","slm":"b"}})",
                   {1, {{"slm", "b"}}, {}}}),
    [](const auto& info) { return info.param.name; });

// The message is matched as a substring, so a case can pin just the part that matters, such as the
// position or the member's name.
struct FailureCase {
  std::string name;
  std::string json;
  std::string message;
};

class DictionaryFileFailing : public testing::TestWithParam<FailureCase> {};

TEST_P(DictionaryFileFailing, SaysWhatIsWrongAndWhere) {
  try {
    DictionaryFile::decode(GetParam().json);
    // Reached only when decoding did not throw. An exception of another type passes the handler
    // below, and GoogleTest reports it as a failure.
    ADD_FAILURE() << "decoded";
  } catch (const DictionaryFileDecodingError& e) {
    EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
  }
}

// The object in nulByteBeforeMore is 13 bytes long, which puts the NUL at offset 13; the explicit
// length 15 keeps the NUL and the brace after it in the string. 9223372036854775808 is 2^63, one
// more than a signed 64-bit integer holds, and is reported as too large, while numbers outside
// both 64-bit ranges are reported as not being integers. Items are counted from 1, so the 3 in
// ["omer",3] is item 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, DictionaryFileFailing,
    testing::Values(
        FailureCase{"empty", "", "not valid JSON: line 1, column 1"},
        FailureCase{"truncated", R"({"version":1,"spellings":{"slm":"sel)", "not valid JSON"},
        FailureCase{"notJson", "version = 1", "not valid JSON"},
        FailureCase{"trailingGarbage", R"({"version":1} x)", "not valid JSON"},
        FailureCase{"nulByteBeforeMore", std::string("{\"version\":1}\0{", 15), "NUL byte at offset 13"},
        FailureCase{"invalidUtf8", "{\"version\":1,\"ignoredWords\":[\"\xC3\x28\"]}", "UTF-8"},
        FailureCase{"byteOrderMarkOnly", "\xEF\xBB\xBF", "not valid JSON"},
        FailureCase{"deepNesting", R"({"version":1,"extra":)" + std::string(100000, '['), "nested more than 64"},
        FailureCase{"topLevelArray", R"([{"version":1}])", "the top level must be an object, found array"},
        FailureCase{"versionMissing", R"({"spellings":{}})", R"(member "version" is missing)"},
        FailureCase{"versionFraction", R"({"version":1.5})",
                    R"(member "version" must be an integer, found number 1.5)"},
        FailureCase{"versionWholeFloat", R"({"version":1.0})", "must be an integer, found number 1.0"},
        FailureCase{"versionText", R"({"version":"1"})", "must be an integer, found string"},
        FailureCase{"versionBoolean", R"({"version":true})", "must be an integer, found boolean"},
        FailureCase{"versionNull", R"({"version":null})", "must be an integer, found null"},
        FailureCase{"versionBeyondUnsigned", R"({"version":99999999999999999999999})", "must be an integer"},
        FailureCase{"versionBeyondSigned", R"({"version":9223372036854775808})",
                    R"(member "version" is too large: 9223372036854775808)"},
        FailureCase{"versionBelowSigned", R"({"version":-9223372036854775809})", "must be an integer"},
        FailureCase{"versionOverflowing", R"({"version":1e400})", "not valid JSON: number overflow"},
        FailureCase{"spellingsArray", R"({"version":1,"spellings":["slm"]})",
                    R"(member "spellings" must be an object, found array)"},
        FailureCase{"spellingNumber", R"({"version":1,"spellings":{"ok":"tamam","slm":5}})",
                    "member \"spellings\" \u2192 \"slm\" must be a string, found number 5"},
        FailureCase{"spellingNull", R"({"version":1,"spellings":{"slm":null}})", "must be a string, found null"},
        FailureCase{"ignoredWordsText", R"({"version":1,"ignoredWords":"omer"})",
                    R"(member "ignoredWords" must be an array, found string)"},
        FailureCase{"ignoredWordNumber", R"({"version":1,"ignoredWords":["omer",3]})",
                    "member \"ignoredWords\" \u2192 item 2 must be a string, found number 3"}),
    [](const auto& info) { return info.param.name; });

TEST(DictionaryFileTest, ANewerVersionFailsWithThatVersion) {
  // A newer file may shape its members differently; it still reads as newer, not as broken.
  const std::pair<std::int64_t, std::string> cases[] = {
      {2, "{\"version\":2}"},
      {std::numeric_limits<std::int64_t>::max(), "{\"version\":9223372036854775807}"},
      {2, R"({"version":2,"ignoredWords":{}})"},
      {3, R"({"spellings":[["slm","selam"]],"version":3})"},
  };
  // The last two cases have an object for "ignoredWords" and an array for "spellings", shapes that
  // are errors in version 1. They pass only if the version is checked before the other members,
  // wherever it stands in the text.
  for (const auto& [version, data] : cases) {
    try {
      DictionaryFile::decode(data);
      ADD_FAILURE() << "decoded " << data;
    } catch (const DictionaryFileError& e) {
      // The caller gets the version as a number, up to the largest signed 64-bit value, and need
      // not parse the message.
      EXPECT_EQ(e.kind(), DictionaryFileError::Kind::unsupportedVersion) << data;
      EXPECT_EQ(e.version(), version) << data;
    } catch (const DictionaryFileDecodingError& e) {
      // Caught apart from the expected type so that the failure shows which message the file was
      // wrongly given.
      ADD_FAILURE() << data << " read as broken: " << e.what();
    }
  }
}

TEST(DictionaryFileTest, WritesSortedPrettyUtf8) {
  const DictionaryFile file{1, {{"su", "şu"}, {"napiyorsun", "Napıyorsun"}}, {"cay", "omer"}};
  EXPECT_EQ(file.encoded(),
            "{\n"
            "  \"ignoredWords\": [\n"
            "    \"cay\",\n"
            "    \"omer\"\n"
            "  ],\n"
            "  \"spellings\": {\n"
            "    \"napiyorsun\": \"Napıyorsun\",\n"
            "    \"su\": \"şu\"\n"
            "  },\n"
            "  \"version\": 1\n"
            "}\n");
  // A default-constructed file has version 1, and its empty collections are written out, not left
  // out.
  EXPECT_EQ(DictionaryFile{}.encoded(),
            "{\n"
            "  \"ignoredWords\": [],\n"
            "  \"spellings\": {},\n"
            "  \"version\": 1\n"
            "}\n");
}

TEST(DictionaryFileTest, WhatIsWrittenReadsBackEqual) {
  // Covers what JSON must escape (quote, backslash, tab, the control byte 1) along with an empty
  // key, a lone zero-width joiner and a repeated word. The version is 0 so that a reader falling
  // back to the default 1 would be noticed.
  const DictionaryFile file{0, {{"a\"b\\c", "tab\there"}, {"ω", "\u200D"}, {"", " "}}, {"z", "a", "a", "\x01"}};
  EXPECT_EQ(DictionaryFile::decode(file.encoded()), file);
}

}  // namespace
}  // namespace dotaru
