#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "DotaruCore/Deasciifier.h"

namespace dotaru {

// Deasciifies a text that arrives in pieces, in bounded memory, with exactly the result of
// Deasciifier::convert on the whole text. A letter's decision needs at most ten characters after
// it and the decided letters before it, with runs of separators collapsed: so the stream holds
// back the last few characters and keeps a short, collapsed tail of what it has written.
class DeasciifyStream {
 public:
  explicit DeasciifyStream(const Deasciifier& deasciifier, std::size_t batchBytes = 1 << 16);

  // Appends valid UTF-8 (a piece may end inside a sequence); writes what is decided to out.
  void write(std::string_view bytes, std::string& out);
  // Writes the rest.
  void finish(std::string& out);
  // Bytes written in but not yet out: at most a batch and the last few characters.
  std::size_t heldBytes() const { return pending_.size(); }

  // The written text as the letters after it see it: its last eleven cells at most, letters
  // as they were decided and each run of separators as one 0.
  const std::u32string& leftContext() const { return tail_; }
  // Starts afresh on a text that continues one whose leftContext() was given (empty: a text of
  // its own); anything held is dropped. Lets pieces of one text be decided apart.
  void restart(std::u32string_view leftContext = {});

 private:
  void process(bool final, std::string& out);

  const Deasciifier& deasciifier_;
  std::size_t batchBytes_;
  std::string pending_;
  std::u32string tail_;
  std::u32string cells_;
  std::vector<std::size_t> irregular_;
};

}  // namespace dotaru
