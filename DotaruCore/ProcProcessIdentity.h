#pragma once

#include "DotaruCore/ProcessIdentity.h"

namespace dotaru {

// The processes as Linux shows them: /proc/<pid>/exe, the file the process was started from.
class ProcProcessIdentity final : public ProcessIdentity {
 public:
  std::optional<std::filesystem::path> executable(std::int64_t pid) const override;
};

}  // namespace dotaru
