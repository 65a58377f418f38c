#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "DotaruCore/WordCheck.h"

class Hunspell;

namespace dotaru {

// A WordCheck over one hunspell dictionary (its .aff and .dic files, UTF-8).
class HunspellWordCheck final : public WordCheck {
 public:
  // Null when the files cannot be read.
  static std::unique_ptr<HunspellWordCheck> open(const std::filesystem::path& aff, const std::filesystem::path& dic);
  ~HunspellWordCheck() override;

  bool accepts(std::string_view word) const override;

 private:
  explicit HunspellWordCheck(std::unique_ptr<Hunspell> hunspell);

  // Its lookups keep scratch state: one thread at a time, as WordCheck says.
  std::unique_ptr<Hunspell> hunspell_;
};

}  // namespace dotaru
