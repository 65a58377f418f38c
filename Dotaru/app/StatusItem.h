#pragma once

namespace dotaru {

// The status icon, as the selection shortcuts see it.
class StatusItem {
 public:
  virtual ~StatusItem() = default;
  // A short flash of the icon: a word was ignored.
  virtual void flash() = 0;
};

}  // namespace dotaru
