#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QDateTime>
#include <QString>

#include "Dotaru/app/MainWindowOpener.h"
#include "Dotaru/platform/Updater.h"
#include "Dotaru/platform/Accessibility.h"
#include "Dotaru/platform/InputSources.h"
#include "Dotaru/platform/LoginItem.h"
#include "Dotaru/views/DictionaryDialogs.h"
#include "tests/fake/FakeElement.h"

namespace dotaru::test {

using fake::FakeElement;

class FakeAccessibility : public Accessibility {
 public:
  bool isTrusted() const override { return trusted; }
  // Switches it on, as the desktop does when asked, unless it refuses (no accessibility service).
  void requestTrust() override {
    ++trustRequests;
    trusted = trusted || !refuses;
  }
  std::shared_ptr<AccessibleElement> focusedElement() override { return focused; }

  bool trusted = false;
  bool refuses = false;
  int trustRequests = 0;
  std::shared_ptr<FakeElement> focused;
};

class FakeWindows : public MainWindowOpener {
 public:
  void show(Section section) override { shown.push_back(section); }
  void showWindow() override { ++windowShows; }
  std::vector<Section> shown;
  int windowShows = 0;
};

// An updater that never starts (nothing goes on the network): its settings kept in fields, the
// checks and setting writes it is asked for counted.
class FakeUpdater : public Updater {
 public:
  void start() override {}
  bool hasFeed() const override { return feed; }
  bool canCheck() const override { return checkable; }
  void checkForUpdates() override { ++checks; }
  bool automaticallyChecksForUpdates() const override { return automaticChecks; }
  void setAutomaticallyChecksForUpdates(bool on) override { set(automaticChecks, on); }
  bool automaticallyDownloadsUpdates() const override { return automaticDownloads; }
  void setAutomaticallyDownloadsUpdates(bool on) override { set(automaticDownloads, on); }
  std::optional<QDateTime> lastUpdateCheckDate() const override { return lastCheck; }

  void setCanCheck(bool value) {
    checkable = value;
    emit canCheckChanged(value);
    emit changed();
  }
  void setLastCheck(const QDateTime& date) {
    lastCheck = date;
    emit changed();
  }

  bool feed = true;
  bool checkable = false;
  bool automaticChecks = false;
  bool automaticDownloads = false;
  std::optional<QDateTime> lastCheck;
  int checks = 0;
  int settingWrites = 0;  // calls to a setter, whether they change anything or not

 private:
  void set(bool& setting, bool on) {
    ++settingWrites;
    if (setting == on) return;
    setting = on;
    emit changed();
  }
};

// Open at login as the desktop would keep it (onDesktop); every change fails while failing is set.
class FakeLoginItem : public LoginItem {
 public:
  Status status() const override { return current; }
  void refresh() override {
    if (current == onDesktop) return;
    current = onDesktop;
    emit statusChanged();
  }
  void setOpenAtLogin(bool on) override {
    setError(std::nullopt);
    if (failing) setError(on ? "Could not turn it on." : "Could not turn it off.");
    else onDesktop = on ? Status::enabled : Status::notRegistered;
    refresh();
  }
  const std::optional<QString>& errorMessage() const override { return error; }

  Status onDesktop = Status::notRegistered;
  bool failing = false;

 private:
  void setError(std::optional<QString> message) {
    if (error == message) return;
    error = std::move(message);
    emit errorMessageChanged();
  }

  Status current = Status::notRegistered;
  std::optional<QString> error;
};

// GNOME's two lists as plain fields; a desktop without them (present false) or one that
// refuses writes (refusing true), like GSettings without the schema or with the key locked.
class FakeInputSources : public InputSources {
 public:
  bool hasSources() const override { return present; }
  std::vector<Source> sources() const override { return sourceList; }
  bool setSources(const std::vector<Source>& list) override {
    ++writes;
    if (!present || refusing) return false;
    sourceList = list;
    return true;
  }
  bool hasExtensions() const override { return present; }
  std::vector<std::string> enabledExtensions() const override { return enabled; }
  std::vector<std::string> disabledExtensions() const override { return disabled; }
  bool setExtensions(const std::vector<std::string>& on, const std::vector<std::string>& off) override {
    ++writes;
    if (!present || refusing) return false;
    enabled = on;
    disabled = off;
    return true;
  }

  bool present = true;
  bool refusing = false;
  std::vector<Source> sourceList;
  std::vector<std::string> enabled;
  std::vector<std::string> disabled;
  int writes = 0;
};

// Answers the Dictionary section's panels from queues and records what it was asked and told.
class FakeDialogs : public DictionaryDialogs {
 public:
  struct Shown {
    QString title;
    QString message;
    Outcome outcome = Outcome::imported;
  };

  std::optional<QString> saveFileName(QWidget*, const QString& proposed) override {
    proposedNames.push_back(proposed);
    return next(savePaths);
  }
  std::optional<QString> openFileName(QWidget*) override { return next(openPaths); }
  ImportChoice askImport(QWidget*, const QString& question, const QString& message) override {
    questions.push_back({question, message});
    return choice;
  }
  void alert(QWidget*, Outcome outcome, const QString& title, const QString& message) override {
    alerts.push_back({title, message, outcome});
  }

  std::deque<std::optional<QString>> savePaths;
  std::deque<std::optional<QString>> openPaths;
  ImportChoice choice = ImportChoice::merge;
  std::vector<QString> proposedNames;
  std::vector<Shown> questions;
  std::vector<Shown> alerts;

 private:
  static std::optional<QString> next(std::deque<std::optional<QString>>& queue) {
    if (queue.empty()) return std::nullopt;
    auto value = queue.front();
    queue.pop_front();
    return value;
  }
};

}  // namespace dotaru::test
