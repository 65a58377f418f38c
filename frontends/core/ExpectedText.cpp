#include "frontends/core/ExpectedText.h"

#include <algorithm>

namespace dotaru {
namespace {

constexpr std::size_t keptCodePoints = 32;   // of the text before the caret, in each state
constexpr std::size_t retainedStates = 256;  // states a client's report may lag behind
constexpr int shortestWindow = 8;            // characters of a window around the caret worth comparing
constexpr std::size_t mostReadings = 8;      // hypotheses followed at once
constexpr std::size_t repeatedStates = 64;   // passed states a client may repeat the text of

bool continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The text before the caret, with the caret counted in code points or in bytes; nothing where
// the caret cannot be in that unit.
std::optional<std::string_view> beforeCaret(std::string_view text, int cursor, bool inBytes) {
  if (cursor < 0) return std::nullopt;
  if (inBytes) {
    const auto at = static_cast<std::size_t>(cursor);
    if (at > text.size() || (at < text.size() && continues(text[at]))) return std::nullopt;
    return text.substr(0, at);
  }
  if (cursor > TextBeforeCaret::codePointsIn(text)) return std::nullopt;
  return text.substr(0, TextBeforeCaret::codePointStart(text, cursor));
}

bool caretAtEnd(std::string_view text, int cursor, bool inBytes) {
  return cursor == (inBytes ? static_cast<int>(text.size()) : TextBeforeCaret::codePointsIn(text));
}

// Whether the client's text before the caret can be a state whose last characters are `tail`
// (an empty tail: nothing known). A client may send less than there is: only the caret's
// paragraph (the text then starts after a line break) or a window around the caret (GTK 4 on
// GNOME Wayland), long enough still to tell.
bool fits(std::string_view before, std::string_view tail) {
  if (before.size() >= tail.size()) return before.ends_with(tail);
  if (!tail.ends_with(before)) return false;
  return tail[tail.size() - before.size() - 1] == '\n' || TextBeforeCaret::codePointsIn(before) >= shortestWindow;
}

}  // namespace

ExpectedText::ExpectedText() {
  steps_.push_back({Step::Kind::unknown, 0, {}});
  for (const Unit unit : {characters, bytes}) readings_.push_back({unit, 0, {TextBeforeCaret(keptCodePoints)}});
}

std::uint64_t ExpectedText::eraseCodePoints(int count) { return add({Step::Kind::eraseCodePoints, count, {}}); }
std::uint64_t ExpectedText::eraseCharacter() { return add({Step::Kind::eraseCharacter, 1, {}}); }
std::uint64_t ExpectedText::type(std::string_view text) { return add({Step::Kind::type, 0, std::string(text)}); }
std::uint64_t ExpectedText::unknown() { return add({Step::Kind::unknown, 0, {}}); }

std::uint64_t ExpectedText::moved() {
  const bool caughtUp = shown() == newest();
  const std::uint64_t state = unknown();
  if (caughtUp)
    for (auto& reading : readings_) reading.reached = state;
  return state;
}

std::uint64_t ExpectedText::shown() const {
  std::uint64_t shown = newest();
  for (const auto& reading : readings_) shown = std::min(shown, reading.reached);
  return shown;
}

void ExpectedText::apply(const Step& step, TextBeforeCaret& text) {
  switch (step.kind) {
    case Step::Kind::eraseCodePoints: text.eraseCodePoints(step.count); break;
    case Step::Kind::eraseCharacter: text.eraseCharacters(step.count); break;
    case Step::Kind::type: text.type(step.text); break;
    case Step::Kind::unknown: text.clear(); break;
  }
}

std::uint64_t ExpectedText::add(Step step) {
  const bool full = steps_.size() >= retainedStates;
  for (auto& reading : readings_) {
    // The oldest state's text is reused for the newest (no allocation once the window is full).
    TextBeforeCaret next = full ? std::move(reading.states.front()) : TextBeforeCaret(keptCodePoints);
    if (full) reading.states.pop_front();
    next = reading.states.back();
    apply(step, next);
    reading.states.push_back(std::move(next));
  }
  steps_.push_back(std::move(step));
  if (full) {
    steps_.pop_front();
    ++first_;
  }
  return newest();
}

ExpectedText::Fit ExpectedText::fit(const Reading& reading, std::string_view before) const {
  Fit fit;
  const std::size_t reached = reading.reached < first_ ? 0 : static_cast<std::size_t>(reading.reached - first_);
  for (std::size_t i = reached; i < reading.states.size(); ++i) {
    const std::string& tail = reading.states[i].text();
    if (!fits(before, tail)) continue;
    fit.refuted = false;
    fit.known = fit.known || !tail.empty();
    fit.ahead.push_back(i);
  }
  // Text repeated from a state already passed, the most recent first. A state nothing is known of
  // explains any text: once passed, it explains none.
  for (std::size_t i = reached, looked = 0; fit.ahead.empty() && i-- > 0 && looked++ < repeatedStates;) {
    const std::string& tail = reading.states[i].text();
    if (!tail.empty() && fits(before, tail)) {
      fit.refuted = false;
      fit.known = true;
      break;
    }
  }
  return fit;
}

// What the report teaches: the text before the caret in the state it shows, and in the states
// after it, those steps applied. A short report starts a paragraph (or the field).
void ExpectedText::learn(Reading& reading, std::size_t index, std::string_view before) const {
  TextBeforeCaret learnt(keptCodePoints);
  if (TextBeforeCaret::codePointsIn(before) < shortestWindow) learnt.type("\n");
  learnt.type(before);
  if (learnt.text().size() <= reading.states[index].text().size()) return;
  reading.states[index] = std::move(learnt);
  for (std::size_t i = index + 1; i < reading.states.size(); ++i) {
    reading.states[i] = reading.states[i - 1];
    apply(steps_[i], reading.states[i]);
  }
}

// Reports come in the order the client made them: the state shown is at least the one reached.
// A report older than that repeats earlier text and teaches nothing. One that fits several states
// is each of them, each a hypothesis.
void ExpectedText::advance(Reading reading, const Fit& fit, std::string_view before, std::vector<Reading>& out) const {
  if (fit.ahead.empty()) {
    out.push_back(std::move(reading));
    return;
  }
  for (const std::size_t index : fit.ahead) {
    Reading copy = reading;
    copy.reached = first_ + index;
    learn(copy, index, before);
    out.push_back(std::move(copy));
  }
}

void ExpectedText::remember(const std::optional<std::string_view> (&before)[2]) {
  for (const Unit unit : {characters, bytes})
    lastBefore_[unit] = before[unit] ? std::optional<std::string>(*before[unit]) : std::nullopt;
}

// The text changed otherwise. Where the client had shown every step, what it shows now is the
// report; else the report may be late, and the text is unknown. Whether it has shown what was
// sent before is as unknown as it was.
void ExpectedText::restart(const std::optional<std::string_view> (&before)[2]) {
  remember(before);
  const bool caughtUp = shown() == newest();
  unknown();
  if (!caughtUp) return;
  for (auto& reading : readings_)
    if (before[reading.unit]) learn(reading, reading.states.size() - 1, *before[reading.unit]);
}

// Too many hypotheses: one per unit that knows only what they all know (each state's text, the
// end they share) and has reached only what they all have.
std::vector<ExpectedText::Reading> ExpectedText::merged(const std::vector<Reading>& readings) const {
  std::vector<Reading> out;
  for (const Reading& reading : readings) {
    auto into = std::find_if(out.begin(), out.end(), [&](const Reading& r) { return r.unit == reading.unit; });
    if (into == out.end()) {
      out.push_back(reading);
      continue;
    }
    into->reached = std::min(into->reached, reading.reached);
    for (std::size_t i = 0; i < into->states.size(); ++i) {
      const std::string& a = into->states[i].text();
      const std::string& b = reading.states[i].text();
      std::size_t shared = 0;
      while (shared < a.size() && shared < b.size() && a[a.size() - 1 - shared] == b[b.size() - 1 - shared]) ++shared;
      TextBeforeCaret common(keptCodePoints);
      common.type(std::string_view(a).substr(a.size() - shared));  // drops a character cut in its middle
      into->states[i] = std::move(common);
    }
  }
  return out;
}

// Two hypotheses that expect the same from the state they have reached on are one: they differ
// only in what they would take for a repeated older text.
bool ExpectedText::same(const Reading& a, const Reading& b) const {
  if (a.unit != b.unit || a.reached != b.reached) return false;
  const std::size_t from = a.reached < first_ ? 0 : static_cast<std::size_t>(a.reached - first_);
  return std::equal(a.states.begin() + static_cast<std::ptrdiff_t>(from), a.states.end(),
                    b.states.begin() + static_cast<std::ptrdiff_t>(from));
}

void ExpectedText::decide(Unit unit) {
  if (unit_ == unit) return;
  const std::uint64_t reached = shown();
  unit_ = unit;
  std::erase_if(readings_, [unit](const Reading& reading) { return reading.unit != unit; });
  // Decided the other way before: what was learnt in that unit does not hold.
  if (readings_.empty())
    readings_.push_back({unit, reached, std::deque<TextBeforeCaret>(steps_.size(), TextBeforeCaret(keptCodePoints))});
}

ExpectedText::Report ExpectedText::report(std::string_view text, int cursor) {
  const std::optional<std::string_view> before[2] = {beforeCaret(text, cursor, false), beforeCaret(text, cursor, true)};
  if (!before[characters] && !before[bytes]) {
    unknown();
    return Report::unexplained;
  }
  // Certain: a caret beyond the characters counts bytes; one inside a character's bytes does not.
  if (!before[characters]) decide(bytes);
  if (!before[bytes]) decide(characters);

  std::vector<Fit> fits;
  bool survives[2] = {false, false};
  for (const auto& reading : readings_) {
    fits.push_back(fit(reading, *before[reading.unit]));
    // Still at a state nothing is known of, and the text is not what it was: no step did that.
    auto& f = fits.back();
    const bool onlyReached = f.ahead.size() == 1 && first_ + f.ahead.front() == reading.reached;
    if (onlyReached && !f.known && lastBefore_[reading.unit] && *lastBefore_[reading.unit] != *before[reading.unit])
      f = Fit();
    survives[reading.unit] = survives[reading.unit] || !fits.back().refuted;
  }
  if (!unit_) {
    // One unit explains the report and the other does not: the evidence decides, unless the other
    // puts the caret at the end of the text, where an application's edit would also be.
    const bool differ = *before[characters] != *before[bytes];
    for (const Unit unit : {characters, bytes}) {
      const Unit other = unit == characters ? bytes : characters;
      if (survives[unit] && !survives[other] && (!differ || !caretAtEnd(text, cursor, other == bytes))) {
        unit_ = unit;
        break;
      }
    }
  }
  // Undecided, both units must explain it.
  if (unit_ ? !survives[*unit_] : !(survives[characters] && survives[bytes])) {
    restart(before);
    return Report::unexplained;
  }

  // Some hypothesis must find it in a state it knows text of.
  bool confirmed = false;
  for (std::size_t i = 0; i < readings_.size(); ++i)
    if ((!unit_ || readings_[i].unit == *unit_) && !fits[i].refuted) confirmed = confirmed || fits[i].known;

  remember(before);
  std::vector<Reading> next;
  for (std::size_t i = 0; i < readings_.size(); ++i)
    if ((!unit_ || readings_[i].unit == *unit_) && !fits[i].refuted)
      advance(readings_[i], fits[i], *before[readings_[i].unit], next);
  for (std::size_t i = 0; i < next.size(); ++i)
    for (std::size_t j = next.size(); j-- > i + 1;)
      if (same(next[j], next[i])) next.erase(next.begin() + static_cast<std::ptrdiff_t>(j));
  if (next.size() > mostReadings) next = merged(next);
  readings_ = std::move(next);
  return confirmed ? Report::explained : Report::unconfirmed;
}

}  // namespace dotaru
