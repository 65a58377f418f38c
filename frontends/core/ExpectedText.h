#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DotaruCore/TextBeforeCaret.h"

namespace dotaru {

// What each step sent to a client (a deletion, a commit, a key it applies) should leave before
// its caret, and how far the client's surrounding-text reports show it has got. Each step is a
// state of its own, numbered from the session's start: clients report between a deletion and its
// commit, and late.
//
// A report is read under hypotheses, each a caret unit (characters or bytes) with what it has
// learnt of the text: its last characters before the caret in every recent state. The unit is
// the client's and is decided once, from evidence: a caret that only one unit can place, or one
// unit explaining a report the other cannot. What comes before the typing is learnt from reports;
// where a report fits several states, each is a hypothesis until later reports tell them apart.
// The client has shown a state only when every hypothesis says it has.
class ExpectedText {
 public:
  ExpectedText();

  // The steps, as the client applies them; each returns the state it leads to.
  std::uint64_t eraseCodePoints(int count);  // the input method's deletion
  std::uint64_t eraseCharacter();            // a Backspace the client applies itself
  std::uint64_t type(std::string_view text);
  std::uint64_t unknown();  // the caret may have moved or the text changed: nothing known
  // The client moved its caret itself (a click, the focus): nothing known, and where it had shown
  // every step, it is at this state already.
  std::uint64_t moved();

  enum class Report {
    unexplained,  // no state explains it (the caret moved, the application changed the text)
    unconfirmed,  // only states nothing is known of explain it: what was typed may not be there
    explained,
  };
  // The client's text around the caret and the caret in it. A report that is not explained
  // leads to a state of its own: the text changed, as the report shows.
  Report report(std::string_view text, int cursor);

  // The newest state every hypothesis says the client has shown.
  std::uint64_t shown() const;
  std::uint64_t newest() const { return first_ + steps_.size() - 1; }

 private:
  enum Unit { characters = 0, bytes = 1 };
  struct Step {
    enum class Kind { eraseCodePoints, eraseCharacter, type, unknown } kind;
    int count = 0;
    std::string text;
  };
  struct Reading {
    Unit unit;
    std::uint64_t reached = 0;               // the newest state it has seen shown
    std::deque<TextBeforeCaret> states;      // aligned with steps_
  };
  struct Fit {
    bool refuted = true;
    bool known = false;  // a state with some known text fits
    std::vector<std::size_t> ahead;  // fitting states not older than reached, by index
  };

  std::uint64_t add(Step step);
  static void apply(const Step& step, TextBeforeCaret& text);
  Fit fit(const Reading& reading, std::string_view before) const;
  void advance(Reading reading, const Fit& fit, std::string_view before, std::vector<Reading>& out) const;
  std::vector<Reading> merged(const std::vector<Reading>& readings) const;
  void learn(Reading& reading, std::size_t index, std::string_view before) const;
  bool same(const Reading& a, const Reading& b) const;
  void remember(const std::optional<std::string_view> (&before)[2]);
  void restart(const std::optional<std::string_view> (&before)[2]);
  void decide(Unit unit);

  std::deque<Step> steps_;  // the step into each retained state (the first one's is unused)
  std::uint64_t first_ = 0;  // the number of the oldest retained state
  std::vector<Reading> readings_;
  std::optional<Unit> unit_;
  std::optional<std::string> lastBefore_[2];  // the text before the caret in the last report, each unit
};

}  // namespace dotaru
