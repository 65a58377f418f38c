#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QListWidget>
#include <QWidget>

namespace dotaru {

// The pop-up window of the variant menu: one row per spelling, numbered, changed letters bold.
class VariantPopup : public QWidget {
  Q_OBJECT

 public:
  using Done = std::function<void(std::optional<std::string>)>;

  VariantPopup(const std::vector<std::string>& variants, const std::string& word, Done done);
  ~VariantPopup() override;

  // A row's text as rich text: the characters at changed offsets in bold.
  static QString styledTitle(const std::string& variant, const std::string& word);

  QListWidget* list() const { return list_; }
  // Picks a row (0-based), or dismisses with -1.
  void finish(int row);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Digits pick their row, Return the current one, Escape none; false for any other key.
  bool pickedByKey(const QKeyEvent& event);

  std::vector<std::string> variants_;
  Done done_;
  QListWidget* list_;
};

}  // namespace dotaru
