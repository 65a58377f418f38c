/*
 * Walks, repairs and measures UTF-8 text, and leaves segmentation, composition and most case
 * mapping to ICU. Validation, repair and decoding rest on one test of how many bytes a well-formed
 * sequence takes; where it answers 0, a second function tells how many bytes to step over, at
 * least one, so the loops advance on bad input too. ASCII text takes shortcuts around ICU in
 * counting, composing and lower-casing. The ICU case map and break iterator are opened once per
 * thread and reused by later calls.
 */
#include "DotaruCore/Text.h"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/ucasemap.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace dotaru::text {
namespace {

// Length of the well-formed sequence at s[i], or 0 when it is ill-formed (Unicode table 3-7).
std::size_t wellFormedLength(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  const std::size_t n = s.size();
  if (c < 0x80) return 1;
  // 0xC0 and 0xC1 fall through to the final 0: they could only spell values below 0x80, which need
  // one byte.
  if (c >= 0xC2 && c <= 0xDF) return (i + 1 < n && (b(i + 1) & 0xC0) == 0x80) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (i + 2 >= n) return 0;
    // After 0xE0 a second byte below 0xA0 would spell a value that fits two bytes; after 0xED one
    // above 0x9F would spell a surrogate.
    const unsigned char lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
    if (b(i + 1) < lo || b(i + 1) > hi || (b(i + 2) & 0xC0) != 0x80) return 0;
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (i + 3 >= n) return 0;
    // After 0xF0 a second byte below 0x90 would spell a value that fits three bytes; after 0xF4
    // one above 0x8F would pass U+10FFFF.
    const unsigned char lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
    if (b(i + 1) < lo || b(i + 1) > hi || (b(i + 2) & 0xC0) != 0x80 || (b(i + 3) & 0xC0) != 0x80) return 0;
    return 4;
  }
  return 0;
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Bytes of the sequence a lead byte starts; 1 for ASCII and for bytes that cannot lead.
std::size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

// Bytes of the maximal subpart of an ill-formed sequence at s[i] (at least one).
std::size_t illFormedLength(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  // Continuation bytes due after the lead. It stays 0 for a byte that cannot lead, so such a byte
  // counts as a subpart of length one.
  std::size_t need = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) need = 1;
  else if (c >= 0xE0 && c <= 0xEF) { need = 2; lo = c == 0xE0 ? 0xA0 : 0x80; hi = c == 0xED ? 0x9F : 0xBF; }
  else if (c >= 0xF0 && c <= 0xF4) { need = 3; lo = c == 0xF0 ? 0x90 : 0x80; hi = c == 0xF4 ? 0x8F : 0xBF; }
  std::size_t len = 1;
  // E2 82 41 gives 2: 82 may follow E2, 41 may not, and the caller resumes at 41. E0 80 gives 1,
  // since 80 is below the range after E0, and 80 is then judged by itself.
  for (std::size_t k = 0; k < need && i + len < s.size(); ++k) {
    const unsigned char d = b(i + len);
    if (k == 0 ? (d < lo || d > hi) : (d & 0xC0) != 0x80) break;
    ++len;
  }
  return len;
}

// The instance belongs to ICU and must not be deleted, so it is handed out as a plain reference.
const icu::Normalizer2& nfcNormalizer() {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* n = icu::Normalizer2::getNFCInstance(status);
  return *n;
}

// Lets unique_ptr close the C handle with ucasemap_close, which plain delete could not do.
struct CaseMapDeleter {
  void operator()(UCaseMap* m) const { ucasemap_close(m); }
};

UCaseMap* turkishCaseMap() {
  thread_local std::unique_ptr<UCaseMap, CaseMapDeleter> map = [] {
    UErrorCode status = U_ZERO_ERROR;
    return std::unique_ptr<UCaseMap, CaseMapDeleter>(ucasemap_open("tr", 0, &status));
  }();
  return map.get();
}

// The iterator carries its text and position with it, so threads cannot share one; each gets its
// own under the root locale's rules.
icu::BreakIterator& characterBreaker() {
  thread_local std::unique_ptr<icu::BreakIterator> it = [] {
    UErrorCode status = U_ZERO_ERROR;
    return std::unique_ptr<icu::BreakIterator>(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  }();
  return *it;
}

using CaseFunction = int32_t (*)(const UCaseMap*, char*, int32_t, const char*, int32_t, UErrorCode*);

// Case mapping can lengthen text: i takes one byte, İ two. Ten i's upper-cased need 20 bytes but
// the first buffer has 18, so ICU reports an overflow and returns 20, and the second call gets a
// buffer of that size.
std::string mapCase(std::string_view s, CaseFunction f) {
  std::string out(s.size() + 8, '\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = f(turkishCaseMap(), out.data(), static_cast<int32_t>(out.size()), s.data(),
                static_cast<int32_t>(s.size()), &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    out.assign(static_cast<std::size_t>(n), '\0');
    // ICU functions return at once when handed a status that already holds a failure, so it must
    // be cleared before the second call.
    status = U_ZERO_ERROR;
    n = f(turkishCaseMap(), out.data(), n, s.data(), static_cast<int32_t>(s.size()), &status);
  }
  // Any other failure gives the text back unmapped. A result that fills the buffer exactly is just
  // a warning about the missing final zero and passes here.
  if (U_FAILURE(status)) return std::string(s);
  out.resize(static_cast<std::size_t>(n));
  return out;
}

bool isAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

// Returns the start of the first ill-formed sequence, not the byte within it that breaks it: for
// "a" E2 82 "b" the answer is 1.
std::size_t invalidUtf8Offset(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    if (i + 8 <= s.size()) {  // skip ASCII eight bytes at a time
      std::uint64_t word;
      // Copying the bytes avoids a misaligned read. The mask tests the top bit of each byte, so
      // the machine's byte order does not matter.
      std::memcpy(&word, s.data() + i, 8);
      if ((word & 0x8080808080808080ull) == 0) { i += 8; continue; }
    }
    if (static_cast<unsigned char>(s[i]) < 0x80) { ++i; continue; }
    const std::size_t len = wellFormedLength(s, i);
    if (len == 0) return i;
    i += len;
  }
  return npos;
}

std::string sanitizeUtf8(std::string_view s) {
  std::size_t bad = invalidUtf8Offset(s);
  if (bad == npos) return std::string(s);
  // Everything before the first bad sequence is copied in one go, and the loop starts on a
  // sequence boundary.
  std::string out(s.substr(0, bad));
  std::size_t i = bad;
  while (i < s.size()) {
    const std::size_t len = wellFormedLength(s, i);
    if (len == 0) {
      // One mark stands for the whole subpart: "a" E2 82 "b" becomes "a", U+FFFD, "b".
      appendUtf8(out, kReplacementCharacter);
      i += illFormedLength(s, i);
    } else {
      out.append(s.substr(i, len));
      i += len;
    }
  }
  return out;
}

std::size_t incompleteTailLength(std::string_view s) {
  // Three bytes back suffice, since the longest sequence has four. For "a" E2 82 the first step
  // meets the continuation 82, the second the lead E2, which wants three bytes and has two good
  // ones: the answer is 2. For "a" E0 80 the subpart is one byte long, not two, so the answer is
  // 0.
  for (std::size_t length = 1; length <= std::min<std::size_t>(3, s.size()); ++length) {
    const std::size_t start = s.size() - length;
    const unsigned char lead = static_cast<unsigned char>(s[start]);
    if (isContinuation(lead)) continue;  // the lead is further back
    // Every byte after the lead may follow it, and more are due.
    return length < sequenceLength(lead) && illFormedLength(s, start) == length ? length : 0;
  }
  // Reached for an empty text and when the last bytes looked at are all continuations, as after a
  // complete four-byte sequence.
  return 0;
}

// An offset at or past the end comes back unchanged. Inside ı (C4 B1), offset 1 becomes 0.
std::size_t scalarBoundaryBefore(std::string_view s, std::size_t offset) {
  while (offset > 0 && offset < s.size() && isContinuation(static_cast<unsigned char>(s[offset]))) --offset;
  return offset;
}

// Needs i below s.size(), because the lead byte is read without a check. Each path moves i forward
// by at least one byte, which the loops over scalars rely on to end.
char32_t decodeScalar(std::string_view s, std::size_t& i) {
  const auto b = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[k])); };
  const std::size_t len = wellFormedLength(s, i);
  char32_t c;
  switch (len) {
    case 1: c = b(i); break;
    // C4 B1 gives (0x04 << 6) | 0x31 = 0x131, the letter ı.
    case 2: c = ((b(i) & 0x1F) << 6) | (b(i + 1) & 0x3F); break;
    case 3: c = ((b(i) & 0x0F) << 12) | ((b(i + 1) & 0x3F) << 6) | (b(i + 2) & 0x3F); break;
    case 4:
      c = ((b(i) & 0x07) << 18) | ((b(i + 1) & 0x3F) << 12) | ((b(i + 2) & 0x3F) << 6) | (b(i + 3) & 0x3F);
      break;
    default:
      i += illFormedLength(s, i);
      return kReplacementCharacter;
  }
  i += len;
  return c;
}

// Expects a Unicode scalar value and does not check for surrogates. The lead byte takes the top
// bits and each further byte six more: U+FFFD becomes EF BF BD.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::vector<char32_t> scalars(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) out.push_back(decodeScalar(s, i));
  return out;
}

// Adds to ends without clearing it. An ASCII character followed by a non-ASCII one is left to ICU,
// because a combining mark may join it.
void characterEnds(std::string_view s, std::vector<std::size_t>& ends) {
  const std::size_t n = s.size();
  const auto ascii = [&](std::size_t k) { return static_cast<unsigned char>(s[k]) < 0x80; };
  std::size_t i = 0;
  while (i < n) {
    // Two ASCII characters in a row always have a boundary between them, except CR LF.
    if (ascii(i) && (i + 1 == n || ascii(i + 1))) {
      const bool crlf = s[i] == '\r' && i + 1 < n && s[i + 1] == '\n';
      i += crlf ? 2 : 1;
      ends.push_back(i);
      continue;
    }
    // Otherwise let ICU segment up to the next place where two ASCII characters meet.
    std::size_t e = i + 1;
    while (e < n && !(ascii(e - 1) && ascii(e) && !(s[e - 1] == '\r' && s[e] == '\n'))) ++e;
    // For "ab", U+0301, "cd" the shortcut ends a at 1, ICU gets bytes 1 to 5 and ends the accented
    // b at 4 and c at 5, and the shortcut takes d, ending at 6.
    UErrorCode status = U_ZERO_ERROR;
    // The bytes are read in place, so the iterator reports byte offsets within this stretch;
    // adding i turns them into offsets in s.
    UText* ut = utext_openUTF8(nullptr, s.data() + i, static_cast<int64_t>(e - i), &status);
    icu::BreakIterator& it = characterBreaker();
    it.setText(ut, status);
    for (int32_t b = it.next(); b != icu::BreakIterator::DONE; b = it.next())
      ends.push_back(i + static_cast<std::size_t>(b));
    // The iterator outlives this call, so it is taken off the caller's bytes before ut is closed.
    it.setText(icu::UnicodeString());
    utext_close(ut);
    i = e;
  }
}

std::vector<std::string> characters(std::string_view s) {
  std::vector<std::size_t> ends;
  characterEnds(s, ends);
  std::vector<std::string> out;
  out.reserve(ends.size());
  std::size_t begin = 0;
  for (std::size_t end : ends) {
    out.emplace_back(s.substr(begin, end - begin));
    begin = end;
  }
  return out;
}

// In ASCII just CR LF joins two bytes into a character: "a\r\nb" has four bytes and three
// characters.
std::size_t characterCount(std::string_view s) {
  if (isAscii(s)) {
    std::size_t count = s.size();
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
      if (s[i] == '\r' && s[i + 1] == '\n') --count;
    return count;
  }
  std::vector<std::size_t> ends;
  characterEnds(s, ends);
  return ends.size();
}

std::string nfc(std::string_view s) {
  if (isAscii(s)) return std::string(s);
  UErrorCode status = U_ZERO_ERROR;
  // Goes through UTF-16. Ill-formed bytes turn into U+FFFD on the way, so such text comes back
  // changed.
  icu::UnicodeString in = icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
  icu::UnicodeString out = nfcNormalizer().normalize(in, status);
  if (U_FAILURE(status)) return std::string(s);
  std::string result;
  out.toUTF8String(result);
  return result;
}

char32_t singleScalar(std::string_view character) {
  // No scalar decomposes canonically into more than four: a text of more than eight scalars
  // (more than 32 bytes) never composes into one, and composing a huge one is wasted work.
  if (character.empty() || character.size() > 32) return 0;
  std::size_t i = 0;
  const char32_t first = decodeScalar(character, i);
  // A lone scalar is returned without composing, so U+212B stays itself although NFC would make it
  // U+00C5.
  if (i == character.size()) return first;
  const std::string composed = nfc(character);
  i = 0;
  const char32_t c = decodeScalar(composed, i);
  // A q with U+0301 has no composed form: one scalar is decoded, bytes remain, and the answer is
  // 0.
  return i == composed.size() ? c : 0;
}

std::string lowerTurkish(std::string_view s) {
  if (isAscii(s)) {
    std::string out;
    out.reserve(s.size() + 4);
    for (char c : s) {
      if (c == 'I') out += "\xC4\xB1";  // ı
      else out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
    }
    return out;
  }
  return mapCase(s, ucasemap_utf8ToLower);
}

std::string upperTurkish(std::string_view s) { return mapCase(s, ucasemap_utf8ToUpper); }

bool isWhitespaceOrNewline(char32_t c) {
  // These are control characters by general category, so the separator test below would miss them.
  if (c == '\t' || (c >= 0x0A && c <= 0x0D) || c == 0x85) return true;
  const int8_t type = u_charType(static_cast<UChar32>(c));
  return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

std::string trimmed(std::string_view s) {
  std::size_t begin = 0;
  while (begin < s.size()) {
    std::size_t next = begin;
    if (!isWhitespaceOrNewline(decodeScalar(s, next))) break;
    begin = next;
  }
  std::size_t end = s.size();
  while (end > begin) {
    std::size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    std::size_t probe = start;
    // The scalar must end exactly at end. In "a", 20, 80 the step back lands on the blank, but it
    // ends one byte early, so the stray 80 stops the trimming.
    if (!isWhitespaceOrNewline(decodeScalar(s, probe)) || probe != end) break;
    end = start;
  }
  return std::string(s.substr(begin, end - begin));
}

bool isWhiteSpaceProperty(char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)); }

bool isControlOrFormat(char32_t c) {
  const int8_t type = u_charType(static_cast<UChar32>(c));
  return type == U_CONTROL_CHAR || type == U_FORMAT_CHAR;
}

bool isControl(char32_t c) { return u_charType(static_cast<UChar32>(c)) == U_CONTROL_CHAR; }

bool isAlphabetic(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC); }

bool isNumeric(char32_t c) {
  return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool isUppercaseCharacter(std::string_view character) {
  if (character.empty()) return false;
  std::size_t i = 0;
  if (u_hasBinaryProperty(static_cast<UChar32>(decodeScalar(character, i)), UCHAR_UPPERCASE)) return true;
  // Digits and signs equal their own upper case, so the second comparison is needed to refuse "1".
  return upperTurkish(character) == character && lowerTurkish(character) != character;
}

// std::string compares its bytes as unsigned, so non-ASCII letters sort after ASCII ones. Both
// texts are composed anew at each call, which a long sort pays for.
bool scalarLess(std::string_view a, std::string_view b) {
  // UTF-8 byte order is scalar order.
  return nfc(a) < nfc(b);
}

}  // namespace dotaru::text
