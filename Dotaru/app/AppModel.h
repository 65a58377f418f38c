#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QObject>

#include "DotaruCore/AppEntry.h"
#include "DotaruCore/Settings.h"

namespace dotaru {

// The application's live state around the persistent settings. One signal per field. Writes
// that leave dotaruIsFront, frontPID, recentlyUndone, installed, tapRunning or the input
// method's state unchanged stay silent; writes of frontApp and spellingDraft always signal.
class AppModel : public QObject {
  Q_OBJECT

 public:
  struct FrontApp {
    std::string bundleID;
    std::string name;
    bool operator==(const FrontApp&) const = default;
  };

  // Asks the Dictionary section to prepare a spelling; focusRequest tells a new request from an old one.
  struct SpellingDraft {
    std::string typed;
    std::string spelling;
    std::int64_t focusRequest = 0;
    bool operator==(const SpellingDraft&) const = default;
  };

  static constexpr std::size_t undoneLimit = 20;

  explicit AppModel(Settings& settings) : settings_(settings) {}

  Settings& settings() const { return settings_; }

  const std::optional<FrontApp>& frontApp() const { return frontApp_; }
  void setFrontApp(std::optional<FrontApp> app);

  std::optional<std::int32_t> frontPID() const { return frontPID_; }
  void setFrontPID(std::optional<std::int32_t> pid);

  bool dotaruIsFront() const { return dotaruIsFront_; }
  void setDotaruIsFront(bool front);

  // Most recent first, no duplicates, at most undoneLimit.
  const std::vector<std::string>& recentlyUndone() const { return recentlyUndone_; }
  void setRecentlyUndone(std::vector<std::string> words);

  const std::vector<AppEntry>& installed() const { return installed_; }
  void setInstalled(std::vector<AppEntry> apps);

  bool tapRunning() const { return tapRunning_; }
  void setTapRunning(bool running);

  // The input-method engine runs in this session (it is on the session bus).
  bool inputMethodRunning() const { return inputMethodRunning_; }
  void setInputMethodRunning(bool running);

  // A text field served by the input-method engine has the keyboard focus: the engine sees its
  // keys before the application, so the X11 tap stands aside.
  bool inputMethodHasFocus() const { return inputMethodHasFocus_; }
  void setInputMethodHasFocus(bool focus);

  const SpellingDraft& spellingDraft() const { return spellingDraft_; }
  void setSpellingDraft(SpellingDraft draft);

  // Correction acts in the front application: switched on, Dotaru not in front, the front
  // application known and enabled.
  bool isActiveInFront() const;

  void requestSpelling(std::string typed, std::string spelling);
  // Records a word given back by an undo: it moves to the front, once.
  void noteUndone(const std::string& word);
  // Removes every entry with the word's spelling key (any case, any Turkish letters).
  void forgetUndone(std::string_view word);

 signals:
  void frontAppChanged();
  void frontPIDChanged();
  void dotaruIsFrontChanged();
  void recentlyUndoneChanged();
  void installedChanged();
  void tapRunningChanged();
  void inputMethodRunningChanged();
  void inputMethodHasFocusChanged();
  void spellingDraftChanged();

 private:
  Settings& settings_;
  std::optional<FrontApp> frontApp_;
  std::optional<std::int32_t> frontPID_;
  bool dotaruIsFront_ = false;
  std::vector<std::string> recentlyUndone_;
  std::vector<AppEntry> installed_;
  bool tapRunning_ = false;
  bool inputMethodRunning_ = false;
  bool inputMethodHasFocus_ = false;
  SpellingDraft spellingDraft_;
};

}  // namespace dotaru
