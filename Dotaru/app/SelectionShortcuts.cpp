/*
 * Runs three endless coroutines, one for each selection shortcut, each taking key-downs from its
 * own stream. A press leads to a wait for the modifier keys, then to reading the selection, then
 * to the action: ignoring the word, asking for a spelling or picking a variant from the menu.
 * Since the selection can change during these waits, stillSelected reads it again before anything
 * is typed over it. A press that finds no usable word ends in a beep, and the loop goes on to the
 * next one.
 */
#include "Dotaru/app/SelectionShortcuts.h"

#include "Dotaru/async/Completion.h"
#include "DotaruCore/ShortcutNames.h"
#include "Dotaru/async/Sleep.h"
#include "DotaruCore/SelectionWord.h"
#include "DotaruCore/SpellingVariants.h"
#include "DotaruCore/TokenFilter.h"

namespace dotaru {

SelectionShortcuts::SelectionShortcuts(const Platform& platform, GlobalShortcuts& shortcuts, VariantMenu& menu)
    : platform_(platform), shortcuts_(shortcuts), menu_(menu), reader_(platform.accessibility, platform.selection, platform.scheduler) {}

// Call this once: a second call would add further handlers and loops for the same presses. The
// loops keep references to the model, poster, windows and event tap, which must outlive them.
void SelectionShortcuts::start(AppModel& model, KeyPoster& poster, MainWindowOpener& windows, EventTap& eventTap,
                               StatusItemProvider statusItem) {
  listen(ShortcutNames::ignoreSelection, ignorePresses_);
  listen(ShortcutNames::addSpellingForSelection, addSpellingPresses_);
  listen(ShortcutNames::spellingVariants, variantPresses_);
  listeners_.push_back(ignoreListener(model, poster, eventTap, std::move(statusItem)));
  listeners_.push_back(addSpellingListener(model, windows));
  listeners_.push_back(variantsListener(model, poster, eventTap));
}

void SelectionShortcuts::listen(const std::string& name, KeyDownStream& presses) {
  shortcuts_.define(name, ShortcutNames::defaultCombination(name));
  shortcuts_.onEvent(name, [&presses, alive = alive_.watch()](GlobalShortcuts::Phase phase) {
    // Only key-down counts; the key-up that follows every press would otherwise start the action a
    // second time.
    if (!alive.expired() && phase == GlobalShortcuts::Phase::keyDown) presses.push();
  });
}

Async<bool> SelectionShortcuts::modifiersReleased() {
  // With no modifier held this returns at once, without a sleep. Otherwise it looks again after
  // each interval and gives up after modifierChecks sleeps, so a key held down cannot block the
  // listener forever.
  for (int sleeps = 0; platform_.modifiers.anyHeld();) {
    co_await Sleep{platform_.scheduler, modifierCheckInterval};
    if (++sleeps == modifierChecks) co_return false;
  }
  co_return true;
}

Async<std::optional<SelectedWord>> SelectionShortcuts::selectedWord(AppModel& model) {
  // Dotaru's own window in front is no failure, so this ends without the beep.
  if (model.dotaruIsFront()) co_return std::nullopt;
  const bool released = co_await modifiersReleased();
  std::optional<SelectionReader::Selection> selection;
  if (released) selection = co_await reader_.read();
  std::optional<std::string> word;
  if (selection) word = SelectionWord::word(selection->text);
  // One beep covers the three ways to end up without a word: modifiers still held, nothing
  // selected, or a selection that is not a single word.
  if (!word) {
    platform_.beeper.beep();
    co_return std::nullopt;
  }
  co_return SelectedWord{std::move(*word), std::move(selection->text), selection->canReplace};
}

Task SelectionShortcuts::ignoreListener(AppModel& model, KeyPoster& poster, EventTap& eventTap,
                                        StatusItemProvider statusItem) {
  for (;;) {
    co_await ignorePresses_.next();
    if (VariantMenu::isShowing) continue;
    const auto selected = co_await selectedWord(model);
    if (!selected) continue;
    // Give back what was typed when the program had changed the word.
    const auto typed = SelectionWord::restoration(selected->text, selected->canReplace);
    // This comes before the settings change, so a press that ends in this beep has changed
    // nothing. When there is nothing to type back, the selection need not be checked and the word
    // is still ignored.
    if (typed && !stillSelected(selected->text)) {
      platform_.beeper.beep();
      continue;
    }
    model.settings().ignoreSelection(selected->word);
    model.forgetUndone(selected->word);
    if (typed) {
      poster.type(*typed);
      // The field was just changed by typing over the selection, so the engine must not go on from
      // the word it was following.
      eventTap.engine.reset();
    }
    // The item is asked for at each press, as there may be none at the moment.
    if (StatusItem* item = statusItem()) item->flash();
  }
}

Task SelectionShortcuts::addSpellingListener(AppModel& model, MainWindowOpener& windows) {
  for (;;) {
    co_await addSpellingPresses_.next();
    if (VariantMenu::isShowing) continue;
    const auto selected = co_await selectedWord(model);
    if (!selected) continue;
    // The request goes to the model before the window opens on the dictionary.
    model.requestSpelling(TokenFilter::spellingKey(selected->word), selected->word);
    windows.show(Section::dictionary);
  }
}

Task SelectionShortcuts::variantsListener(AppModel& model, KeyPoster& poster, EventTap& eventTap) {
  for (;;) {
    co_await variantPresses_.next();
    if (model.dotaruIsFront()) continue;
    const bool released = co_await modifiersReleased();
    std::optional<SelectionReader::Selection> selection;
    if (released) selection = co_await reader_.read();
    // Only a word that typing replaces exactly can take another spelling.
    std::optional<std::string> word;
    if (selection && SelectionWord::word(selection->text))
      word = SelectionWord::replaceable(selection->text, selection->canReplace);
    // Without a replaceable word the list is empty, so the beep below also covers a failed read
    // and a word that has no variants.
    const auto variants = word ? SpellingVariants::variants(*word, variantLimit) : std::vector<std::string>{};
    if (variants.empty()) {
      platform_.beeper.beep();
      continue;
    }
    const auto picked = co_await pick(variants, *word);
    // Closing the menu without a choice is the user's decision and makes no sound.
    if (!picked) continue;
    // No co_await stands between this check and the typing, so nothing else in this coroutine's
    // thread can run between them.
    if (!stillSelected(selection->text)) {
      platform_.beeper.beep();
      continue;
    }
    poster.type(*picked);
    eventTap.engine.reset();
  }
}

// Typing replaces whatever the field holds selected now: text selected since the selection was
// read (while the menu waited, say) is not the word to replace. Read where it is typed over.
bool SelectionShortcuts::stillSelected(const std::string& text) const {
  const auto now = reader_.readViaAccessibility();
  return now && now->canReplace && now->text == text;
}

Async<std::optional<std::string>> SelectionShortcuts::pick(const std::vector<std::string>& variants,
                                                           const std::string& word) {
  const Point location = menu_.location();
  // The lambda's references hold because the calling coroutine stays suspended, with its variants
  // and word, until the menu reports a choice.
  co_return co_await Completion<std::optional<std::string>>(
      [&](VariantMenu::Done done) { menu_.show(variants, word, location, std::move(done)); });
}

}  // namespace dotaru
