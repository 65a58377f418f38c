#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "Dotaru/app/MainWindowOpener.h"
#include "Dotaru/platform/Accessibility.h"
#include "Dotaru/platform/Permissions.h"
#include "Dotaru/updates/UpdateUserDriver.h"
#include "Dotaru/views/DictionaryDialogs.h"

namespace dotaru::test {

class FakeElement : public AccessibleElement {
 public:
  std::optional<std::string> selectedText() const override { return std::nullopt; }
  bool isValueSettable() const override { return true; }
  std::optional<Rect> frame() const override { return frameRect; }
  std::optional<Rect> selectionBounds() const override { return selection; }

  std::optional<Rect> frameRect;
  std::optional<Rect> selection;
};

class FakeAccessibility : public Accessibility {
 public:
  bool isTrusted() const override { return trusted; }
  void requestTrust() override {}
  std::shared_ptr<AccessibleElement> focusedElement() override { return focused; }

  bool trusted = false;
  std::shared_ptr<FakeElement> focused;
};

class FakePermissions : public Permissions {
 public:
  bool canListenToEvents() const override { return canListen; }
  void requestListenAccess() override {}
  bool canListen = false;
};

class FakeWindows : public MainWindowOpener {
 public:
  void show(Section section) override { shown.push_back(section); }
  std::vector<Section> shown;
};

class SilentUpdateDriver : public UpdateUserDriver {
 public:
  void showChecking(std::function<void()>) override {}
  void showUpToDate() override {}
  void showUpdateFound(const UpdateItem&, std::function<void(bool)>) override {}
  void showDownloadProgress(qint64, qint64, std::function<void()>) override {}
  void showReadyToInstall(const UpdateItem&, const QString&) override {}
  void showError(UpdateError) override {}
  void dismiss() override {}
};

// Answers the Dictionary section's panels from queues and records what it was asked and told.
class FakeDialogs : public DictionaryDialogs {
 public:
  struct Shown {
    QString title;
    QString message;
  };

  std::optional<QString> saveFileName(QWidget*, const QString& proposed) override {
    proposedNames.push_back(proposed);
    return next(savePaths);
  }
  std::optional<QString> openFileName(QWidget*) override { return next(openPaths); }
  ImportChoice askImport(QWidget*, const QString& title, const QString& message) override {
    questions.push_back({title, message});
    return choice;
  }
  void alert(QWidget*, const QString& title, const QString& message) override { alerts.push_back({title, message}); }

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
