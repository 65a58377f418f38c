#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "DotaruCore/Deasciifier.h"
#include "DotaruCore/WordChooser.h"
#include "python/StrLayout.h"

namespace dotaru::python {

// Deasciifies many texts at once on several threads, each with its own engine and buffers, with
// exactly the result of Deasciifier::convert on each, delivered into memory the caller provides;
// with the word check, each result checked as ReusingConverter checks it.
//
// The texts are cut into blocks of consecutive ones. A worker converts a block and lays each
// result out as CPython keeps a str; the calling thread, as blocks become ready, makes a place for
// every result of them (a str object of that size, which needs the interpreter lock); a worker
// then copies the results there. So the calling thread, the one that has to be alone, does no
// more than allocate, while the workers convert and copy.
class BatchDeasciifier {
 public:
  // Blocks hold this many texts at most, and end after the text that reaches blockBytes.
  static constexpr std::size_t blockTexts = 256;
  static constexpr std::size_t blockBytes = 32 * 1024;
  static constexpr unsigned maxThreads = 256;

  // A converted block: text first + k is laid out at texts[k] in bytes, and is copied to
  // places[k], which the caller fills in.
  struct Block {
    std::size_t first = 0;
    std::string bytes;
    std::vector<StrLayout> texts;
    std::vector<char*> places;
  };
  // Called on the calling thread with blocks ready, in no particular order: fills in the places
  // of each. The places must stay valid until run returns. What it throws stops the batch and
  // comes out of run.
  using Place = std::function<void(std::span<Block* const> blocks)>;

  // The texts must be valid UTF-8 and outlive the batch. check: the word check's chooser, which
  // each thread copies (its checks must take calls from several threads at once); null for none.
  BatchDeasciifier(const Deasciifier& deasciifier, std::span<const std::string_view> texts,
                   const WordChooser* check = nullptr);

  // The threads worth starting for these texts: at most jobs, one per block at most.
  unsigned threadsFor(unsigned jobs) const;
  // Deasciifies every text on threads workers (1: on the calling thread alone).
  void run(unsigned threads, const Place& place);

  // Copies each result of a block to its place.
  static void copyToPlaces(const Block& block);

 private:
  std::size_t blockCount() const { return blockStarts_.size() - 1; }
  void convertBlock(std::size_t index, class ReusingConverter& converter, Block& block) const;

  const Deasciifier& deasciifier_;
  const WordChooser* check_;
  std::span<const std::string_view> texts_;
  std::vector<std::size_t> blockStarts_;  // and the end of the last block
};

}  // namespace dotaru::python
