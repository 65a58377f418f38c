#pragma once

#include <string>

#include "Dotaru/platform/SingleInstance.h"

namespace dotaru {

// Where there is no session bus: a lock (flock) on a file in the runtime folder, held while
// this process lives, keeps a second Dotaru from starting a second tap. It has no way to reach
// the running one, so a later launch is refused with the running one's process id.
class LockFileSingleInstance : public SingleInstance {
 public:
  explicit LockFileSingleInstance(std::string path);
  ~LockFileSingleInstance() override;
  LockFileSingleInstance(const LockFileSingleInstance&) = delete;
  LockFileSingleInstance& operator=(const LockFileSingleInstance&) = delete;

  // dotaru.lock in $XDG_RUNTIME_DIR (or Qt's fallback for it).
  static std::string defaultPath();

  Claim claim(const InstanceRequest& request) override;
  void onRequest(Handler) override {}
  std::string problem() const override { return problem_; }

 private:
  std::string path_;
  int fd_ = -1;
  std::string problem_;
};

}  // namespace dotaru
