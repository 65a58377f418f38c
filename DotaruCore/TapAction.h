#pragma once

#include <string>

namespace dotaru {

// What the event tap does with a key: let it through, or rewrite the word it finished.
struct TapAction {
  enum class Kind { pass, rewrite };

  Kind kind = Kind::pass;
  int deleteCount = 0;      // characters to delete backwards
  std::string insert;       // text to type after deleting
  bool forwardKey = false;  // whether the key itself reaches the application afterwards

  static TapAction pass() { return {}; }
  static TapAction rewrite(int deleteCount, std::string insert, bool forwardKey) {
    return {Kind::rewrite, deleteCount, std::move(insert), forwardKey};
  }
  bool isRewrite() const { return kind == Kind::rewrite; }

  bool operator==(const TapAction&) const = default;
};

}  // namespace dotaru
