/*
 * Checks two helpers for cutting UTF-8 text at byte positions. One measures how many bytes at the
 * end begin a sequence that could still be completed; the other moves a byte offset back to the
 * start of the scalar it falls in. The cases include malformed bytes, for which both must still
 * give a defined answer.
 */
#include <gtest/gtest.h>

#include <string>

#include "DotaruCore/Text.h"

namespace dotaru {
namespace {

struct Tail {
  const char* name;
  std::string text;
  std::size_t length;
};

void PrintTo(const Tail& t, std::ostream* os) { *os << t.name; }

class IncompleteTailTest : public testing::TestWithParam<Tail> {};

TEST_P(IncompleteTailTest, CountsTheStartOfASequenceThatMoreTextMayComplete) {
  EXPECT_EQ(text::incompleteTailLength(GetParam().text), GetParam().length);
}

// The second byte can settle the matter early. After E0, A0 may still become a valid scalar and
// counts as 2, while 80 would be overlong and counts as 0. F4 8F BF waits for its last byte, but
// F4 90 is already past U+10FFFF.
INSTANTIATE_TEST_SUITE_P(
    Tails, IncompleteTailTest,
    testing::Values(Tail{"Empty", "", 0}, Tail{"Ascii", "abc", 0}, Tail{"WholeTwoBytes", "a\xC3\xA7", 0},
                    Tail{"WholeFourBytes", "\xF0\x9F\x98\x80", 0}, Tail{"LeadOfTwo", "a\xC3", 1},
                    Tail{"LeadAlone", "\xE2", 1}, Tail{"TwoOfThree", "\xC3\xA7\xE2\x82", 2},
                    Tail{"ThreeOfFour", "x\xF0\x9F\x98", 3},
                    // Bytes no continuation makes well formed are an error already.
                    Tail{"NeverALead", "a\xC0", 0}, Tail{"BeyondUnicodeLead", "a\xF5", 0},
                    Tail{"StrayContinuation", "a\x80", 0}, Tail{"OverlongThree", "\xE0\x80", 0},
                    Tail{"Surrogate", "\xED\xA0", 0}, Tail{"BeyondUnicode", "\xF4\x90\x80", 0},
                    Tail{"LowestThree", "\xE0\xA0", 2}, Tail{"HighestFour", "\xF4\x8F\xBF", 3},
                    Tail{"ContinuationsWithoutLead", "\x80\x80\x80", 0},
                    // Only the end counts: an error before it is someone else's to report.
                    Tail{"ErrorBefore", "\xFF\xC3", 1}),
    [](const testing::TestParamInfo<Tail>& info) { return info.param.name; });

TEST(ScalarBoundaryBefore, StepsBackOverContinuationBytesOnly) {
  const std::string s = "a\xC3\xA7\xF0\x9F\x98\x80z";  // a ç 😀 z
  // One entry per offset, the end included. The four-byte scalar starts at 3, so offsets 4 to 6
  // step back to 3, while 7 and 8 are boundaries already and stay.
  const std::size_t expected[] = {0, 1, 1, 3, 3, 3, 3, 7, 8};
  for (std::size_t offset = 0; offset <= s.size(); ++offset)
    EXPECT_EQ(text::scalarBoundaryBefore(s, offset), expected[offset]) << "offset " << offset;
  EXPECT_EQ(text::scalarBoundaryBefore("\x80\x80", 1), 0u);  // no lead before: the start
}

}  // namespace
}  // namespace dotaru
