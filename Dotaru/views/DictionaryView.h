#pragma once

#include <vector>

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

#include "Dotaru/app/AppModel.h"
#include "DotaruCore/DictionaryFile.h"
#include "DotaruCore/ObserverList.h"

namespace dotaru {

class DictionaryDialogs;

// The Dictionary section: the recently undone words, the spellings and the ignored words in one
// list, with export to and import from a JSON file. It keeps no dictionary data of its own.
class DictionaryView : public QWidget {
  Q_OBJECT

 public:
  // What a row of the list stands for.
  enum class Kind { none, undone, spelling, ignored };
  static constexpr int kindRole = Qt::UserRole;
  static constexpr int keyRole = Qt::UserRole + 1;

  // dialogs may be null: the standard file dialogs and message boxes.
  explicit DictionaryView(AppModel& model, DictionaryDialogs* dialogs = nullptr, QWidget* parent = nullptr);

  QListWidget* list() const { return list_; }
  QLineEdit* typedField() const { return typed_; }
  QLineEdit* spellingField() const { return spelling_; }
  QPushButton* addSpellingButton() const { return addSpelling_; }
  QLineEdit* wordField() const { return word_; }
  QPushButton* addWordButton() const { return addWord_; }

  // The rows of one kind, top to bottom.
  std::vector<QListWidgetItem*> items(Kind kind) const;
  QString key(QListWidgetItem* item) const { return item->data(keyRole).toString(); }
  // The context menu of a row ("Remove"), not yet shown.
  QMenu* makeContextMenu(QListWidgetItem* item);

  bool canAddDraft() const;
  void addDraftSpelling();
  void addNewWord();
  void deleteSelection();
  // What a row's remove button and "Remove" do.
  void remove(Kind kind, const std::string& key);
  void exportDictionary();
  void importDictionary();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildFixedRows();
  QListWidgetItem* insertRow(int row, QWidget* widget, Kind kind = Kind::none, const QString& key = {});
  QWidget* wordRow(const QString& word, const QString& detail, QWidget* actions);
  QWidget* removeButton(Kind kind, const std::string& key);
  void refreshUndone();
  void refreshSpellings();
  void refreshIgnored();
  void refreshDraft();
  void resizeWrappedRows();
  void removeUndone(const std::string& word);
  void applyImport(const DictionaryFile& file, bool replacing);
  void alert(const QString& title, const QString& message = {});
  DictionaryDialogs& dialogs();

  AppModel& model_;
  DictionaryDialogs* dialogs_;
  QListWidget* list_;
  QLineEdit* typed_;
  QLineEdit* spelling_;
  QPushButton* addSpelling_;
  QLineEdit* word_;
  QPushButton* addWord_;
  QListWidgetItem* spellingsHeader_ = nullptr;
  QListWidgetItem* spellingsFields_ = nullptr;
  QListWidgetItem* ignoredFields_ = nullptr;
  std::vector<QListWidgetItem*> undoneItems_;
  std::vector<QListWidgetItem*> spellingItems_;
  std::vector<QListWidgetItem*> ignoredItems_;
  std::vector<QListWidgetItem*> wrapped_;
  std::int64_t seenFocusRequest_;
  std::vector<ObserverList::Subscription> subscriptions_;
};

}  // namespace dotaru
