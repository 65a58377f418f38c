#include "DotaruCore/DeasciifyPipeline.h"

#include <algorithm>

#include "DotaruCore/Text.h"

namespace dotaru {
namespace {

// After an ASCII character and before an ASCII separator: a character ends there whatever came
// before, and no letter's right context reaches past it.
bool isSafePoint(std::string_view s, std::size_t at) {
  const auto before = static_cast<unsigned char>(s[at - 1]), after = static_cast<unsigned char>(s[at]);
  const bool letter = (after | 0x20) >= 'a' && (after | 0x20) <= 'z';
  return before < 0x80 && after < 0x80 && !letter && !(before == '\r' && after == '\n');
}

}  // namespace

struct DeasciifyPipeline::Batch {
  std::string warmUp, body;
  bool inOrder = false, endsAtSafePoint = true;
  std::u32string guess, after;  // the left context guessed, and the one after the body with it
  std::string out, scratch;
  bool ready = false;
};

DeasciifyPipeline::DeasciifyPipeline(const Deasciifier& deasciifier, unsigned threads, std::size_t batchBytes,
                                     std::size_t warmUpBytes)
    : deasciifier_(deasciifier),
      batchBytes_(std::max<std::size_t>(batchBytes, 64)),
      warmUpBytes_(warmUpBytes),
      inOrder_(deasciifier) {
  threads = std::min(threads, 64u);
  if (threads <= 1) return;
  for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { workerLoop(); });
}

DeasciifyPipeline::~DeasciifyPipeline() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void DeasciifyPipeline::write(std::string_view bytes, std::string& out) {
  if (threads_.empty()) return inOrder_.write(bytes, out);
  while (!bytes.empty()) {
    // Never more than two batches pending, however large the piece.
    const std::size_t held = pending_.size() - pendingStart_;
    const std::size_t take = std::min(bytes.size(), held < 2 * batchBytes_ ? 2 * batchBytes_ - held : 0);
    pending_.append(bytes.substr(0, take));
    bytes.remove_prefix(take);
    cut(false, out);
  }
}

void DeasciifyPipeline::finish(std::string& out) {
  if (threads_.empty()) return inOrder_.finish(out);
  cut(true, out);
  while (!inFlight_.empty()) completeFront(out);
}

void DeasciifyPipeline::cut(bool final, std::string& out) {
  for (;;) {
    const std::string_view rest = std::string_view(pending_).substr(pendingStart_);
    if (rest.empty() || (!final && rest.size() < batchBytes_)) break;
    if (final && rest.size() <= batchBytes_) {
      submit(rest.size(), true, out);
      continue;
    }
    // A safe point needs the byte after it.
    std::size_t at = std::min(batchBytes_, rest.size() - 1);
    while (at > 0 && !isSafePoint(rest, at)) --at;
    if (at > 0) submit(at, true, out);
    else if (final || rest.size() >= 2 * batchBytes_) submit(batchBytes_, false, out);
    else break;
  }
  pending_.erase(0, pendingStart_);
  pendingStart_ = 0;
}

void DeasciifyPipeline::submit(std::size_t length, bool endsAtSafePoint, std::string& out) {
  std::unique_ptr<Batch> batch;
  if (spare_.empty()) {
    batch = std::make_unique<Batch>();
  } else {
    batch = std::move(spare_.back());
    spare_.pop_back();
  }
  const std::string_view body = std::string_view(pending_).substr(pendingStart_, length);
  pendingStart_ += length;
  batch->body.assign(body);
  batch->warmUp.assign(before_);
  batch->inOrder = !startsAtSafePoint_ || !endsAtSafePoint;
  batch->endsAtSafePoint = endsAtSafePoint;
  batch->ready = batch->inOrder;
  startsAtSafePoint_ = endsAtSafePoint;

  // The warm-up of the next batch: the last bytes before it, from a character's first byte.
  // A character starts within its last four bytes: enough of the body to find where.
  before_.append(body.substr(body.size() - std::min(body.size(), warmUpBytes_ + 4)));
  const std::size_t keep = text::scalarBoundaryBefore(before_, before_.size() > warmUpBytes_ ? before_.size() - warmUpBytes_ : 0);
  before_.erase(0, keep);

  Batch* raw = batch.get();
  {
    const std::lock_guard lock(mutex_);
    inFlight_.push_back(std::move(batch));
    if (!raw->inOrder) queue_.push_back(raw);
  }
  if (!raw->inOrder) wake_.notify_one();
  // Two batches a worker in flight keep every worker busy while the first ones are written.
  while (inFlight_.size() > 2 * threads_.size()) completeFront(out);
  for (;;) {
    {
      const std::lock_guard lock(mutex_);
      if (inFlight_.empty() || !inFlight_.front()->ready) break;
    }
    completeFront(out);
  }
}

void DeasciifyPipeline::completeFront(std::string& out) {
  std::unique_ptr<Batch> batch;
  {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return inFlight_.front()->ready; });
    batch = std::move(inFlight_.front());
    inFlight_.pop_front();
  }
  if (batch->inOrder) {
    if (!inOrderOpen_) inOrder_.restart(leftContext_);
    inOrder_.write(batch->body, out);
    inOrderOpen_ = !batch->endsAtSafePoint;
    if (!inOrderOpen_) {
      inOrder_.finish(out);
      leftContext_ = inOrder_.leftContext();
    }
  } else if (batch->guess == leftContext_) {
    out += batch->out;
    leftContext_ = batch->after;
  } else {
    ++redecided_;
    inOrder_.restart(leftContext_);
    inOrder_.write(batch->body, out);
    inOrder_.finish(out);
    leftContext_ = inOrder_.leftContext();
  }
  spare_.push_back(std::move(batch));
}

void DeasciifyPipeline::workerLoop() {
  DeasciifyStream stream(deasciifier_);
  for (;;) {
    Batch* batch;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      batch = queue_.front();
      queue_.pop_front();
    }
    decideGuessing(*batch, stream);
    {
      const std::lock_guard lock(mutex_);
      batch->ready = true;
    }
    done_.notify_all();
  }
}

void DeasciifyPipeline::decideGuessing(Batch& batch, DeasciifyStream& stream) {
  // The warm-up decided as if the text began there: its left context is the guess.
  stream.restart();
  batch.scratch.clear();
  stream.write(batch.warmUp, batch.scratch);
  stream.finish(batch.scratch);
  batch.guess = stream.leftContext();
  stream.restart(batch.guess);
  batch.out.clear();
  stream.write(batch.body, batch.out);
  stream.finish(batch.out);
  batch.after = stream.leftContext();
}

}  // namespace dotaru
