#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "DotaruCore/DeasciifyStream.h"

namespace dotaru {

// DeasciifyStream on several threads, with exactly its result. The text is cut into batches at
// safe points: after an ASCII character, before an ASCII separator, where characters and the
// right context of every letter end. The left context of a batch depends on the decisions
// before it, so a worker guesses it by deciding the few hundred bytes before its batch; the
// batches are written in order, and one whose guess differs from the true context is decided
// again. A stretch with no safe point for long is decided in order on the calling thread.
class DeasciifyPipeline {
 public:
  // Small enough that the workers start soon and end together, large enough that the guessing
  // is a fraction of a percent.
  static constexpr std::size_t defaultBatchBytes = 64 * 1024;
  // Bytes decided before a batch to guess its left context: a few words, enough for the
  // decisions to settle in nearly every text.
  static constexpr std::size_t defaultWarmUpBytes = 256;

  // threads: the workers (at most 64); 1 decides on the calling thread.
  DeasciifyPipeline(const Deasciifier& deasciifier, unsigned threads, std::size_t batchBytes = defaultBatchBytes,
                    std::size_t warmUpBytes = defaultWarmUpBytes);
  ~DeasciifyPipeline();
  DeasciifyPipeline(const DeasciifyPipeline&) = delete;
  DeasciifyPipeline& operator=(const DeasciifyPipeline&) = delete;

  // Appends valid UTF-8 (a piece may end inside a sequence); writes what is decided to out.
  void write(std::string_view bytes, std::string& out);
  // Writes the rest.
  void finish(std::string& out);

  // Batches decided again because the guessed left context was wrong (for the benchmarks).
  std::size_t redecided() const { return redecided_; }

 private:
  struct Batch;

  void cut(bool final, std::string& out);
  void submit(std::size_t length, bool endsAtSafePoint, std::string& out);
  void completeFront(std::string& out);
  void workerLoop();
  static void decideGuessing(Batch& batch, DeasciifyStream& stream);

  const Deasciifier& deasciifier_;
  const std::size_t batchBytes_;
  const std::size_t warmUpBytes_;
  DeasciifyStream inOrder_;  // the calling thread's: redecided batches and stretches without safe points
  bool inOrderOpen_ = false; // inOrder_ holds the end of a stretch cut at no safe point
  std::u32string leftContext_;  // of everything written so far
  std::string pending_;         // bytes not yet in a batch, from pendingStart_
  std::size_t pendingStart_ = 0;
  bool startsAtSafePoint_ = true;  // the next batch
  std::string before_;          // the last bytes before pending_: the warm-up of the next batch
  std::size_t redecided_ = 0;

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<Batch*> queue_;                    // waiting for a worker
  std::deque<std::unique_ptr<Batch>> inFlight_;  // in text order
  std::vector<std::unique_ptr<Batch>> spare_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

}  // namespace dotaru
