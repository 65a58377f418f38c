#pragma once

#include <string>

namespace dotaru {

// What a framework can do to the client that has the key being handled, for carrying the core's
// steps out.
class ClientEdits {
 public:
  virtual ~ClientEdits() = default;

  // Deletes code points before the caret through the client's surrounding-text support.
  virtual void deleteBeforeCaret(int codePoints) = 0;
  // Hands the client one Backspace press and release (clients without surrounding text).
  virtual void sendBackspace() = 0;
  virtual void commit(const std::string& text) = 0;
  // Hands the key being handled back to the client, after what was sent before it.
  virtual void forwardKey() = 0;
};

}  // namespace dotaru
