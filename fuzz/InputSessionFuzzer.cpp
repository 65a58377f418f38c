// The input-method core (ContextKeys and its InputSession) against a model of a client: keys,
// the client's reports of its text (on time, late, between the steps, in characters, in bytes,
// of the caret's paragraph only, or never), focus changes and (where reports are late or never
// come) an application's own edits. The
// client either applies every step at once, or (as GTK 3 over Fcitx5 typed fast) applies a key
// let through at once and the rest only after its next key.
//
// Properties: no deletion reaches beyond what the steps typed since the last reset or what is
// before the caret; password, no-surrounding-text and correction-off fields never get one; with
// on-time reports in characters (and no edits or focus changes) the text is exactly what the
// typing engine's outcomes prescribe; a lagging client settles on the text the steps give in the
// order they were sent.
#include <fuzzer/FuzzedDataProvider.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "DotaruCore/KeyClassifier.h"
#include "DotaruCore/KeysymKeyCodes.h"
#include "DotaruCore/PatternTable.h"
#include "DotaruCore/TypingEngine.h"
#include "frontends/core/ContextKeys.h"
#include "fuzz/Check.h"
#include "fuzz/FakeField.h"

namespace {

using dotaru::ContextKeys;
using dotaru::TextBeforeCaret;

struct Key {
  std::uint32_t keysym;
  std::string characters;
};

// Keysyms are Latin-1 code points, Unicode ones offset by 0x1000000.
Key typed(std::string character) {
  std::size_t i = 0;
  const char32_t c = dotaru::text::decodeScalar(character, i);
  return {c < 0x100 ? static_cast<std::uint32_t>(c) : 0x1000000 + static_cast<std::uint32_t>(c), std::move(character)};
}

const std::vector<Key>& allKeys() {
  static const std::vector<Key> all = [] {
    std::vector<Key> list;
    for (const char* c : {"a", "c", "d", "e", "g", "i", "k", "l", "m", "n", "o", "r", "s", "t", "u", "y", "z", "C",
                          "I", "O", "S", "ç", "ğ", "ı", "İ", "ö", "ş", "ü", "7", "-", "'", " ", " ", ".", ",", "!",
                          "🙂", "👍🏽", "日"})
      list.push_back(typed(c));
    for (const std::uint32_t keysym : {FakeField::backSpace, FakeField::backSpace, FakeField::returnKey,
                                       FakeField::tab, FakeField::home, FakeField::end, FakeField::left,
                                       FakeField::right})
      list.push_back({keysym, keysym == FakeField::returnKey ? "\r" : keysym == FakeField::tab ? "\t" : ""});
    return list;
  }();
  return all;
}

bool isLetterKey(const Key& key) { return !key.characters.empty() && !dotaru::TypingEngine::isBoundary(key.characters) && key.keysym < 0xff00; }

enum class Timing { onTime, late, lagging, never };
enum class Unit { characters, bytes, paragraph };

// The client: what it shows, how it reports it, and (lagging) what it has not applied yet.
struct Client {
  Timing timing;
  Unit unit;
  FakeField shown;
  std::deque<std::function<void()>> pending;
  std::vector<std::pair<std::string, int>> history;  // late: every text it had, as it reports it
  std::size_t reported = 0;

  std::pair<std::string, int> report() const {
    const auto& f = shown;
    if (unit == Unit::bytes) return {f.text(), static_cast<int>(f.before.size())};
    if (unit == Unit::characters) return {f.text(), TextBeforeCaret::codePointsIn(f.before)};
    const std::string line = f.before.substr(f.lineStart());
    return {line + f.after.substr(0, f.after.find('\n')), TextBeforeCaret::codePointsIn(line)};
  }
  void changed() { history.push_back(report()); }
  // Before a key, or when the fuzzer asks: late clients tell an earlier text, never a newer one.
  void tell(ContextKeys& keys, FuzzedDataProvider& in) {
    if (timing == Timing::never) return;
    std::pair<std::string, int> text = report();
    if (timing == Timing::late) {
      changed();
      const std::size_t lag = in.ConsumeIntegralInRange<std::size_t>(0, 3);
      reported = std::max(reported, history.size() - 1 - std::min(lag, history.size() - 1));
      text = history[reported];
    }
    keys.session().surroundingText(text.first, text.second);
  }
  void catchUp() {
    if (pending.empty()) return;
    auto apply = std::move(pending.front());
    pending.pop_front();
    apply();
  }
  void settle() {
    while (!pending.empty()) catchUp();
  }
};

dotaru::SettingsSnapshot settings(FuzzedDataProvider& in) {
  static const char* const pairs[][2] = {{"ok", "tamam 👍🏽"}, {"cok", "çok"}, {"dgl", "değil"}, {"tmm", "tamam"}};
  dotaru::SpellingMap spellings;
  for (const auto& pair : pairs)
    if (in.ConsumeBool()) spellings.emplace(pair[0], pair[1]);
  dotaru::SettingsSnapshot snapshot;
  snapshot.spellings = std::make_shared<const dotaru::SpellingMap>(std::move(spellings));
  if (in.ConsumeBool()) snapshot.ignoredWords = std::make_shared<const dotaru::WordSet>(dotaru::WordSet{"odun"});
  return snapshot;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const dotaru::Deasciifier deasciifier(dotaru::PatternTable::shared());
  FuzzedDataProvider in(data, size);
  Client client{in.PickValueInArray({Timing::onTime, Timing::late, Timing::lagging, Timing::never}),
                in.PickValueInArray({Unit::characters, Unit::bytes, Unit::paragraph}), {}, {}, {}, 0};
  const ContextKeys::Client field{in.ConsumeProbability<float>() < 0.9f, in.ConsumeProbability<float>() < 0.1f,
                                  client.timing == Timing::lagging};
  const bool correcting = in.ConsumeProbability<float>() < 0.9f;
  const dotaru::SettingsSnapshot snapshot = settings(in);
  static const char* const starts[][2] = {{"", ""}, {"önceki satır ", ""}, {"x", "y"}, {"ğğ\nbir", " iki"}};
  const auto& start = starts[in.ConsumeIntegralInRange<std::size_t>(0, 3)];
  client.shown.before = start[0];
  client.shown.after = start[1];
  client.shown.protect();
  client.changed();
  if (!field.surroundingText) client.timing = Timing::never;

  // The steps applied in the order they were sent, and the typing engine's own outcomes applied
  // to a field (only compared where the client reports on time, in characters).
  FakeField ordered = client.shown;
  FakeField prescribed = client.shown;
  dotaru::TypingEngine engine(deasciifier);
  const bool exact = client.timing == Timing::onTime && client.unit == Unit::characters && correcting && !field.secret;
  const bool editsSeen = client.timing == Timing::onTime || client.timing == Timing::lagging;

  ContextKeys keys;
  int edits = 0, wordLength = 0;
  while (in.remaining_bytes() > 0) {
    const int action = in.ConsumeIntegralInRange(0, 11);
    if (action == 8) {
      client.tell(keys, in);  // a report of its own: between the steps when lagging
    } else if (action == 9) {
      client.catchUp();
    } else if (action == 10 && !exact && client.timing != Timing::lagging) {
      // The application types at the caret. Not where the text is compared with the engine's
      // outcomes (an edit reported between two keys may be taken for the late showing of a key
      // that moved the caret, and leave the word as typed), nor in a lagging client (where its
      // edits and the steps sent race: they are followed in neither order yet).
      const std::string edit = "§" + std::to_string(++edits);
      for (FakeField* f : {&client.shown, &ordered, &prescribed}) {
        f->before += edit;
        if (editsSeen) f->protect();
      }
      engine.reset();
      client.changed();
      if (client.timing == Timing::onTime) client.tell(keys, in);
    } else if (action == 11 && !exact) {  // (a focus change may leave the word as typed)
      keys.focusChanged();
      engine.reset();
      for (FakeField* f : {&client.shown, &ordered, &prescribed}) f->protect();
      if (client.timing == Timing::onTime) client.tell(keys, in);
    } else {
      // Words of up to 40 characters: a longer one the session leaves as typed.
      Key key = allKeys()[in.ConsumeIntegralInRange<std::size_t>(0, allKeys().size() - 1)];
      if (isLetterKey(key) && ++wordLength > 40) key = typed(" ");
      if (!isLetterKey(key)) wordLength = 0;
      client.tell(keys, in);

      ContextKeys::Key press{{key.keysym, false, false, false, key.characters}, {key.keysym}, 30, false};
      const auto outcome = keys.key(press, field, snapshot, correcting);
      const auto& steps = outcome.steps;
      if (!field.surroundingText || field.secret || !correcting) FUZZ_CHECK(steps.deleteCount == 0);
      FUZZ_CHECK(steps.deleteCount >= 0 && steps.deleteCount <= ordered.deletable());

      const bool keyApplied = steps.passKey || outcome.forwardKey;
      const bool movesCaret = key.keysym == FakeField::tab || (key.keysym >= FakeField::home && key.keysym <= FakeField::end);
      ordered.eraseCodePoints(steps.deleteCount);
      ordered.before += steps.commit;
      if (keyApplied) ordered.press(key.keysym, key.characters);
      if (movesCaret) ordered.protect();

      if (client.timing != Timing::lagging) {
        client.shown = ordered;
      } else {
        auto earlier = std::exchange(client.pending, {});
        if (steps.passKey) client.shown.press(key.keysym, key.characters);
        for (auto& apply : earlier) apply();
        auto& shown = client.shown;
        if (steps.deleteCount > 0) client.pending.push_back([&shown, n = steps.deleteCount] { shown.eraseCodePoints(n); });
        if (!steps.commit.empty()) client.pending.push_back([&shown, text = steps.commit] { shown.before += text; });
        if (outcome.forwardKey) client.pending.push_back([&shown, key] { shown.press(key.keysym, key.characters); });
      }
      client.changed();

      if (exact) {
        const auto input = dotaru::KeyClassifier::classify(dotaru::KeysymKeyCodes::fromKeysym(key.keysym), false,
                                                           false, false, key.characters);
        const auto action = input ? engine.handle(*input, snapshot.ignoredWords, snapshot.spellings).action
                                  : dotaru::TapAction::pass();
        if (action.isRewrite()) {
          prescribed.eraseCharacters(action.deleteCount);
          prescribed.before += action.insert;
        }
        if (!action.isRewrite() || action.forwardKey) prescribed.press(key.keysym, key.characters);
        FUZZ_CHECK(client.shown.text() == prescribed.text());
      }
    }
  }
  client.settle();
  FUZZ_CHECK(client.shown.text() == ordered.text());
  return 0;
}
