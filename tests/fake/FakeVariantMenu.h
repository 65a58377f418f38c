#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Dotaru/app/VariantMenu.h"

namespace dotaru::fake {

// A variant menu that stays open until the test picks an entry or dismisses it.
class FakeVariantMenu : public VariantMenu {
 public:
  // A menu still open at the end of a test closes, so that the shared flag does not leak.
  ~FakeVariantMenu() override {
    if (isOpen()) dismiss();
  }

  Point location() override { return {140, 225}; }

  bool isOpen() const { return static_cast<bool>(done_); }
  const std::vector<std::string>& variants() const { return variants_; }
  const std::string& word() const { return word_; }
  int timesShown() const { return timesShown_; }

  void choose(std::size_t index) { close(variants_.at(index)); }
  void dismiss() { close(std::nullopt); }

 protected:
  void present(const std::vector<std::string>& variants, const std::string& word, Point, Done done) override {
    variants_ = variants;
    word_ = word;
    done_ = std::move(done);
    ++timesShown_;
  }

 private:
  void close(std::optional<std::string> picked) {
    auto done = std::move(done_);
    done_ = nullptr;
    done(std::move(picked));
  }

  std::vector<std::string> variants_;
  std::string word_;
  Done done_;
  int timesShown_ = 0;
};

}  // namespace dotaru::fake
