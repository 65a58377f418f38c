#include "DotaruCore/WordCheckStream.h"

#include <unicode/uchar.h>

#include "DotaruCore/Text.h"

namespace dotaru {
namespace {

constexpr std::size_t memoCapacity = 1 << 16;

// What a word is made of here; the chooser finds the runs of letters inside.
bool isWordScalar(char32_t c) {
  if (c < 0x80) return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c == U'\'';
  if (c == U'’' || c == U'ʼ' || text::isAlphabetic(c)) return true;
  const auto type = u_charType(static_cast<UChar32>(c));
  return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK;
}

}  // namespace

WordCheckStream::WordCheckStream(const WordChooser& chooser) : chooser_(chooser) {}

void WordCheckStream::typed(std::string_view bytes) {
  if (typedStart_ > (1u << 20) && typedStart_ * 2 > typed_.size()) {
    typed_.erase(0, typedStart_);
    typedStart_ = 0;
  }
  typed_.append(bytes);
}

void WordCheckStream::decided(std::string_view bytes, std::string& out) {
  std::string_view piece = bytes;
  if (!decidedCarry_.empty()) {
    decidedCarry_.append(bytes);
    piece = decidedCarry_;
  }
  const std::size_t usable = piece.size() - text::incompleteTailLength(piece);
  std::size_t i = 0;
  while (i < usable) {
    const std::size_t start = i;
    const char32_t d = text::decodeScalar(piece, i);
    const std::size_t typedAt = typedStart_;
    const char32_t t = typedStart_ < typed_.size() ? text::decodeScalar(typed_, typedStart_) : d;
    const std::string_view decidedBytes = piece.substr(start, i - start);
    if (!isWordScalar(t)) {
      endWord(out);
      out.append(decidedBytes);
      continue;
    }
    if (tooLong_) {
      out.append(decidedBytes);
      continue;
    }
    wordTyped_.append(typed_, typedAt, typedStart_ - typedAt);
    wordDecided_.append(decidedBytes);
    if (++wordLength_ > longestWord) {
      out.append(wordDecided_);
      wordTyped_.clear();
      wordDecided_.clear();
      tooLong_ = true;
    }
  }
  std::string rest(piece.substr(usable));
  decidedCarry_ = std::move(rest);
}

void WordCheckStream::finish(std::string& out) {
  if (!decidedCarry_.empty()) {
    out.append(decidedCarry_);
    decidedCarry_.clear();
  }
  endWord(out);
}

void WordCheckStream::endWord(std::string& out) {
  tooLong_ = false;
  if (wordLength_ == 0) return;
  wordLength_ = 0;
  if (wordTyped_ == wordDecided_ && wordTyped_.find_first_of("cgiosuCGIOSU") == std::string::npos) {
    out.append(wordDecided_);
  } else {
    memoKey_.assign(wordTyped_).push_back('\0');
    memoKey_.append(wordDecided_);
    auto it = memo_.find(memoKey_);
    if (it == memo_.end()) {
      if (memo_.size() >= memoCapacity) memo_.clear();
      it = memo_.emplace(memoKey_, chooser_.choose(wordTyped_, wordDecided_)).first;
    }
    out.append(it->second);
  }
  wordTyped_.clear();
  wordDecided_.clear();
}

}  // namespace dotaru
