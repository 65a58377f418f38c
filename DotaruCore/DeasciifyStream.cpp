#include "DotaruCore/DeasciifyStream.h"

#include <algorithm>

#include "DotaruCore/Text.h"

namespace dotaru {
namespace {

bool isLetterCell(char32_t c) {
  // Anything the deasciifier gives a left-context symbol: ASCII letters and the Turkish ones.
  if (c < 0x80) return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
  switch (c) {
    case U'ç': case U'Ç': case U'ğ': case U'Ğ': case U'ı': case U'İ':
    case U'ö': case U'Ö': case U'ş': case U'Ş': case U'ü': case U'Ü':
      return true;
    default:
      return false;
  }
}

}  // namespace

DeasciifyStream::DeasciifyStream(const Deasciifier& deasciifier, std::size_t batchBytes)
    : deasciifier_(deasciifier), batchBytes_(batchBytes) {}

void DeasciifyStream::write(std::string_view bytes, std::string& out) {
  // A batch at a time, however large the piece: the cells of a batch stay in the cache.
  for (;;) {
    const std::size_t room = pending_.size() < batchBytes_ ? batchBytes_ - pending_.size() : 0;
    const std::size_t take = std::min(room, bytes.size());
    pending_.append(bytes.substr(0, take));
    bytes.remove_prefix(take);
    if (pending_.size() < batchBytes_) return;
    process(false, out);
    if (bytes.empty()) return;
    if (pending_.size() >= batchBytes_) {  // what is held back fills a batch: take the rest at once
      pending_.append(bytes);
      process(false, out);
      return;
    }
  }
}

void DeasciifyStream::restart(std::u32string_view leftContext) {
  pending_.clear();
  tail_.assign(leftContext);
}

void DeasciifyStream::finish(std::string& out) { process(true, out); }

void DeasciifyStream::process(bool final, std::string& out) {
  const std::size_t usable = pending_.size() - (final ? 0 : text::incompleteTailLength(pending_));
  const std::string_view text(pending_.data(), usable);
  cells_ = tail_;
  const std::size_t base = cells_.size();
  irregular_.clear();
  Deasciifier::appendCells(text, cells_, &irregular_);
  const std::size_t count = cells_.size() - base;
  // Until the end, hold back the last character (a combining mark may still join it) and the
  // ten before it (the right context of the last written letter).
  const std::size_t hold = final ? 0 : Deasciifier::contextSize + 1;
  if (count <= hold) return;
  const std::size_t emit = count - hold;
  deasciifier_.decide(cells_, base, base + emit);
  Deasciifier::render(text, irregular_, cells_.data() + base, emit, out);

  // The next batch sees the written text only through the left context: ten slots, each a
  // letter or one run of separators.
  tail_.clear();
  bool inGap = false;
  for (std::size_t i = base + emit; i-- > 0 && tail_.size() <= Deasciifier::contextSize;) {
    const bool letter = isLetterCell(cells_[i]);
    if (!letter && inGap) continue;
    tail_.push_back(letter ? cells_[i] : 0);
    inGap = !letter;
  }
  std::reverse(tail_.begin(), tail_.end());
  pending_.erase(0, Deasciifier::byteEnd(irregular_, emit - 1));
}

}  // namespace dotaru
