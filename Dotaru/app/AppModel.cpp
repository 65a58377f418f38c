/*
 * Holds the live state and tells observers about it: most setters go through assign, which
 * compares first, so that a signal means a real change. The methods that edit the undone words
 * build a new list and hand it to setRecentlyUndone, which leaves the comparing and signalling in
 * one place. The setters for the front application and the spelling draft signal without
 * comparing.
 */
#include "Dotaru/app/AppModel.h"

#include <algorithm>

#include "DotaruCore/TokenFilter.h"

namespace dotaru {
namespace {

// Writes value and says whether it changed.
template <typename T>
bool assign(T& field, T value) {
  if (field == value) return false;
  field = std::move(value);
  return true;
}

}  // namespace

void AppModel::setFrontApp(std::optional<FrontApp> app) {
  frontApp_ = std::move(app);
  emit frontAppChanged();
}

void AppModel::setFrontPID(std::optional<std::int32_t> pid) {
  if (assign(frontPID_, pid)) emit frontPIDChanged();
}

void AppModel::setDotaruIsFront(bool front) {
  if (assign(dotaruIsFront_, front)) emit dotaruIsFrontChanged();
}

void AppModel::setRecentlyUndone(std::vector<std::string> words) {
  if (assign(recentlyUndone_, std::move(words))) emit recentlyUndoneChanged();
}

void AppModel::setInstalled(std::vector<AppEntry> apps) {
  if (assign(installed_, std::move(apps))) emit installedChanged();
}

void AppModel::setTapRunning(bool running) {
  if (assign(tapRunning_, running)) emit tapRunningChanged();
}

void AppModel::setInputMethodRunning(bool running) {
  if (assign(inputMethodRunning_, running)) emit inputMethodRunningChanged();
}

void AppModel::setInputMethodHasFocus(bool focus) {
  if (assign(inputMethodHasFocus_, focus)) emit inputMethodHasFocusChanged();
}

void AppModel::setSpellingDraft(SpellingDraft draft) {
  spellingDraft_ = std::move(draft);
  emit spellingDraftChanged();
}

bool AppModel::isActiveInFront() const {
  // The test of frontApp_ has to come before the dereference: with no front application known, the
  // answer is false.
  return settings_.isOn() && !dotaruIsFront_ && frontApp_ && settings_.isEnabled(frontApp_->bundleID);
}

void AppModel::requestSpelling(std::string typed, std::string spelling) {
  // One signal for the whole request, so that no observer sees half of it.
  setSpellingDraft({std::move(typed), std::move(spelling), spellingDraft_.focusRequest + 1});
}

void AppModel::noteUndone(const std::string& word) {
  // Edits a copy, so that the setter can still compare with the old list: noting c in {a, b, c}
  // gives {c, a, b}, while noting a changes nothing and sends no signal.
  auto words = recentlyUndone_;
  std::erase(words, word);
  words.insert(words.begin(), word);
  // A new word on a full list makes 21 entries, and the oldest, at the end, is dropped.
  if (words.size() > undoneLimit) words.resize(undoneLimit);
  setRecentlyUndone(std::move(words));
}

void AppModel::forgetUndone(std::string_view word) {
  const std::string key = TokenFilter::spellingKey(word);
  auto words = recentlyUndone_;
  std::erase_if(words, [&](const std::string& entry) { return TokenFilter::spellingKey(entry) == key; });
  setRecentlyUndone(std::move(words));
}

}  // namespace dotaru
