#include "frontends/core/InputMethodCore.h"

namespace dotaru {

InputMethodCore::InputMethodCore(EngineBus& bus, TrayLinkState::Trusted trustedTray,
                                 std::filesystem::path settingsFile, SettingsReload::Warn warn)
    : bus_(bus), tray_(bus, std::move(trustedTray)), settings_(std::move(settingsFile), std::move(warn)), focus_(bus) {}

bool InputMethodCore::key(ContextKeys& context, const KeyFacts& key, const ContextKeys::Client& client,
                          ClientEdits& edits) {
  const auto outcome = context.key(key.key(), client, settings_.current(), tray_.correcting());
  carryOut(outcome, edits);
  if (!tray_.tray().empty()) {
    if (outcome.undoneWord) bus_.correctionUndone(tray_.tray(), *outcome.undoneWord);
    if (outcome.shortcut) bus_.shortcutPressed(tray_.tray(), *outcome.shortcut);
  }
  return !outcome.steps.passKey;
}

void InputMethodCore::setFocus(ContextKeys& context, bool focused, bool served, FocusRouter::Commit commit) {
  context.focusChanged();
  focus_.set(context, focused && served, std::move(commit));
}

InputMethodCore::CommitResult InputMethodCore::commit(const std::string& sender, const std::string& text) {
  if (!tray_.isTray(sender)) return CommitResult::refused;
  return focus_.commit(text) ? CommitResult::committed : CommitResult::noField;
}

void carryOut(const ContextKeys::Outcome& outcome, ClientEdits& edits) {
  const auto& steps = outcome.steps;
  if (steps.deleteCount > 0 && steps.deletion == InputMethodSteps::Deletion::surroundingText) {
    edits.deleteBeforeCaret(steps.deleteCount);
  } else {
    for (int i = 0; i < steps.deleteCount; ++i) edits.sendBackspace();
  }
  if (!steps.commit.empty()) edits.commit(steps.commit);
  if (outcome.forwardKey) edits.forwardKey();
}

}  // namespace dotaru
