#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <sys/types.h>

namespace dotaru::test {

// A text client of the input-method tests, with its input method chosen by the environment: a
// small GTK 3, GTK 4 or Qt 6 program that writes its whole text to a file on every change, or a
// real application read over the accessibility bus (mousepad, a text box in Chromium).
struct TextClient {
  enum class Kind { gtk3, gtk4, qt6, mousepad, chromium };

  Kind kind = Kind::gtk3;
  pid_t pid = 0;
  unsigned long window = 0;  // X11 only
  std::string file;          // where the small clients write their text

  static const char* name(Kind kind);
  // A name for its files: "gtk3", "gtk4", "qt6", "mousepad", "chromium".
  static const char* id(Kind kind);
  // The command that starts a small client writing to `file`.
  static std::vector<std::string> command(Kind kind, const std::string& file);

  std::string text() const;
  // Waits until the text is `expected`, or stays the same for `settle` (on a loaded machine a
  // client may take in the last keys seconds after they were sent); gives the text then.
  std::string settledText(const std::string& expected, std::chrono::milliseconds settle = std::chrono::seconds(2)) const;
};

}  // namespace dotaru::test
