#pragma once

#include "Dotaru/platform/Clipboard.h"

namespace dotaru::fake {

// A clipboard with any number of formats; plain text is the "text/plain" format.
class FakeClipboard : public Clipboard {
 public:
  static constexpr const char* plainTextFormat = "text/plain";

  Contents save() const override { return contents_; }
  std::int64_t changeCount() const override { return changeCount_; }
  std::optional<std::string> plainText() const override;
  void restore(const Contents& contents) override { set(contents); }

  // What an application (or the test) puts on the clipboard.
  void set(Contents contents);
  const Contents& contents() const { return contents_; }

 private:
  Contents contents_;
  std::int64_t changeCount_ = 0;
};

}  // namespace dotaru::fake
