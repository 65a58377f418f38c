#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dotaru {

// A rewrite carried out on an editable text's content, through accessibility, for applications
// that do not take in a burst of synthetic keys in order (LibreOffice Writer handles typed
// characters before the Backspaces sent ahead of them). Only the characters that change are
// replaced, in place: what the user types meanwhile lands at the caret, after them, and keeps its
// place whenever the application gets to it.
class TextRewrite {
 public:
  // Characters [start, end) of the shown text, in code points, become `text`.
  struct Edit {
    int start = 0;
    int end = 0;
    std::string text;
    bool operator==(const Edit&) const = default;
  };

  // `shown` is the text before the caret as the application shows it. The rewrite turns `old`, the
  // text before the caret as the typing engine knows it, into `replacement`. The application may
  // not have taken in all of `after` yet (keys the user typed behind the rewritten ones), and may
  // have capitalised a letter on its own (its autocorrect starts sentences with a capital): the
  // edit keeps that capital. Nothing when the shown text does not end as expected.
  static std::optional<Edit> plan(std::string_view shown, std::string_view old, std::string_view replacement,
                                  std::string_view after);
};

}  // namespace dotaru
