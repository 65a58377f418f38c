#include "python/BatchDeasciifier.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "python/ReusingConverter.h"

namespace dotaru::python {
namespace {

using Block = BatchDeasciifier::Block;

// What the workers and the calling thread share, under the mutex.
struct Progress {
  std::mutex mutex;
  std::condition_variable forCaller, forWorkers;
  std::vector<Block*> toPlace;  // converted, waiting for the caller
  std::vector<Block*> toCopy;   // placed, waiting for a copy
  std::size_t placed = 0, copied = 0;
  // Every block made, and those copied out, whose memory is filled again: fresh memory for every
  // block would cost page faults on every thread at once.
  std::vector<std::unique_ptr<Block>> owned;
  std::vector<Block*> spare;
  std::exception_ptr failure;
  bool stopping = false;
  std::size_t nextBlock = 0;

  Block* spareBlock() {
    if (spare.empty()) return owned.emplace_back(std::make_unique<Block>()).get();
    Block* block = spare.back();
    spare.pop_back();
    return block;
  }
  void fail() {
    if (!failure) failure = std::current_exception();
    stopping = true;
    forCaller.notify_one();
    forWorkers.notify_all();
  }
};

// Stops the workers and waits for them, however the calling thread leaves.
class Workers {
 public:
  explicit Workers(Progress& progress) : progress_(progress) {}
  ~Workers() {
    {
      const std::lock_guard lock(progress_.mutex);
      progress_.stopping = true;
    }
    progress_.forWorkers.notify_all();
    for (auto& thread : threads_) thread.join();
  }
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;
  template <typename Work>
  void start(Work work) { threads_.emplace_back(work); }

 private:
  Progress& progress_;
  std::vector<std::thread> threads_;
};

}  // namespace

BatchDeasciifier::BatchDeasciifier(const Deasciifier& deasciifier, std::span<const std::string_view> texts,
                                   const WordChooser* check)
    : deasciifier_(deasciifier), check_(check), texts_(texts) {
  blockStarts_.push_back(0);
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    bytes += texts[i].size();
    if (i + 1 - blockStarts_.back() == blockTexts || bytes >= blockBytes) {
      blockStarts_.push_back(i + 1);
      bytes = 0;
    }
  }
  if (blockStarts_.back() != texts.size()) blockStarts_.push_back(texts.size());
}

unsigned BatchDeasciifier::threadsFor(unsigned jobs) const {
  return static_cast<unsigned>(std::max<std::size_t>(1, std::min<std::size_t>({jobs, blockCount(), maxThreads})));
}

void BatchDeasciifier::convertBlock(std::size_t index, ReusingConverter& converter, Block& block) const {
  block.first = blockStarts_[index];
  block.bytes.clear();
  block.texts.clear();
  block.places.clear();
  for (std::size_t i = block.first; i < blockStarts_[index + 1]; ++i)
    block.texts.push_back(appendStrLayout(converter.convert(texts_[i]), block.bytes));
  block.places.resize(block.texts.size(), nullptr);
}

void BatchDeasciifier::copyToPlaces(const Block& block) {
  for (std::size_t k = 0; k < block.texts.size(); ++k) {
    const StrLayout& layout = block.texts[k];
    std::memcpy(block.places[k], block.bytes.data() + layout.offset, layout.length * layout.width());
  }
}

void BatchDeasciifier::run(unsigned threads, const Place& place) {
  const std::size_t count = blockCount();
  if (threads <= 1) {
    ReusingConverter converter(deasciifier_, check_);
    Block block;
    for (std::size_t index = 0; index < count; ++index) {
      convertBlock(index, converter, block);
      Block* const ready[] = {&block};
      place(ready);
      copyToPlaces(block);
    }
    return;
  }

  Progress progress;
  progress.owned.reserve(2 * threads + 2);
  // Copies a block placed by the caller, the lock held before and after.
  const auto copyOne = [&](std::unique_lock<std::mutex>& lock) {
    Block* block = progress.toCopy.back();
    progress.toCopy.pop_back();
    lock.unlock();
    copyToPlaces(*block);
    lock.lock();
    progress.spare.push_back(block);
    if (++progress.copied == count) progress.forCaller.notify_one();
    progress.forWorkers.notify_one();  // room for another block
  };
  // Blocks converted and not yet copied out: a caller slower than the workers holds no more
  // than these in memory, a few megabytes. Enough that the workers go on converting while the
  // caller places all that was ready.
  const std::size_t inFlightLimit = 32 * std::size_t{threads};
  const auto work = [&] {
    ReusingConverter converter(deasciifier_, check_);
    std::unique_lock lock(progress.mutex);
    try {
      while (!progress.stopping) {
        // Copies first: they finish blocks and free their memory.
        if (!progress.toCopy.empty()) {
          copyOne(lock);
        } else if (progress.nextBlock < count && progress.nextBlock - progress.copied < inFlightLimit) {
          const std::size_t index = progress.nextBlock++;
          Block* block = progress.spareBlock();
          lock.unlock();
          convertBlock(index, converter, *block);
          lock.lock();
          progress.toPlace.push_back(block);
          progress.forCaller.notify_one();
        } else if (progress.placed == count) {
          return;  // nothing left to convert, nor to copy
        } else {
          progress.forWorkers.wait(lock);
        }
      }
    } catch (...) {
      if (!lock.owns_lock()) lock.lock();
      progress.fail();
    }
  };
  Workers workers(progress);
  for (unsigned i = 0; i < threads; ++i) workers.start(work);

  std::vector<Block*> ready;
  std::unique_lock lock(progress.mutex);
  while (progress.placed < count) {
    progress.forCaller.wait(lock, [&] { return progress.failure || !progress.toPlace.empty(); });
    if (progress.failure) std::rethrow_exception(progress.failure);
    ready.swap(progress.toPlace);
    lock.unlock();
    place(ready);
    lock.lock();
    progress.toCopy.insert(progress.toCopy.end(), ready.begin(), ready.end());
    progress.placed += ready.size();
    ready.clear();
    progress.forWorkers.notify_all();
  }
  // The last copies, the caller helping.
  while (progress.copied < count) {
    if (!progress.toCopy.empty()) {
      copyOne(lock);
      continue;
    }
    progress.forCaller.wait(lock, [&] { return progress.failure || progress.copied == count; });
    if (progress.failure) std::rethrow_exception(progress.failure);
  }
}

}  // namespace dotaru::python
