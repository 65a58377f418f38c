#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>

#include "DotaruCore/ProcessIdentity.h"

namespace dotaru::test {

// The programs a test says its processes run; any other pid is nobody.
class FakeProcessIdentity final : public ProcessIdentity {
 public:
  FakeProcessIdentity() = default;
  FakeProcessIdentity(std::int64_t pid, std::filesystem::path program) { programs[pid] = std::move(program); }

  std::optional<std::filesystem::path> executable(std::int64_t pid) const override {
    const auto found = programs.find(pid);
    if (found == programs.end()) return std::nullopt;
    return found->second;
  }

  std::map<std::int64_t, std::filesystem::path> programs;
};

}  // namespace dotaru::test
