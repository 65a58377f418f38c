#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Unicode helpers shared by the engine. Text is UTF-8 everywhere; a "character" is a
// user-perceived character (extended grapheme cluster), as the engine counts them.
namespace dotaru::text {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;
inline constexpr std::size_t npos = std::string_view::npos;

// Offset of the first byte that does not belong to a well-formed UTF-8 sequence, or npos.
std::size_t invalidUtf8Offset(std::string_view s);
inline bool isValidUtf8(std::string_view s) { return invalidUtf8Offset(s) == npos; }

// The text with every ill-formed sequence replaced by U+FFFD (one per maximal subpart).
std::string sanitizeUtf8(std::string_view s);

// Length of the unfinished sequence the text ends with: the first one to three bytes of a
// well-formed sequence, which text read later may complete. 0 when the text ends on a scalar
// boundary or with bytes that no continuation makes well formed.
std::size_t incompleteTailLength(std::string_view s);
// The nearest scalar boundary at or before offset: offset itself unless it falls on a
// continuation byte, which cutting there would split from its sequence.
std::size_t scalarBoundaryBefore(std::string_view s, std::size_t offset);

// Decodes the scalar at s[i] and advances i; an ill-formed sequence yields U+FFFD.
char32_t decodeScalar(std::string_view s, std::size_t& i);
void appendUtf8(std::string& out, char32_t c);
std::vector<char32_t> scalars(std::string_view s);

// End offsets of the characters of valid UTF-8 text, appended to ends in order.
void characterEnds(std::string_view s, std::vector<std::size_t>& ends);
std::vector<std::string> characters(std::string_view s);
std::size_t characterCount(std::string_view s);

// Canonical composition (NFC).
std::string nfc(std::string_view s);

// The scalar a character stands for when it is one scalar after composition, else nothing (0).
// So "c" followed by a combining cedilla gives U+00E7.
char32_t singleScalar(std::string_view character);

// Case mapping under the Turkish locale (I to ı, İ to i, i to İ).
std::string lowerTurkish(std::string_view s);
std::string upperTurkish(std::string_view s);

// White space and line breaks at both ends: general category Z, tab, U+000A to U+000D, U+0085.
bool isWhitespaceOrNewline(char32_t c);
std::string trimmed(std::string_view s);

bool isWhiteSpaceProperty(char32_t c);  // the Unicode White_Space property
bool isControlOrFormat(char32_t c);     // general category Cc or Cf
bool isControl(char32_t c);             // general category Cc
bool isAlphabetic(char32_t c);
bool isNumeric(char32_t c);             // any numeric type
bool isUppercaseCharacter(std::string_view character);

// Plain text order: scalar values of the NFC texts, compared from the left.
bool scalarLess(std::string_view a, std::string_view b);

}  // namespace dotaru::text
