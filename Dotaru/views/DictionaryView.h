#pragma once

#include <string>
#include <utility>
#include <vector>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "Dotaru/app/AppModel.h"
#include "DotaruCore/DictionaryFile.h"
#include "DotaruCore/ObserverList.h"

class QMenu;
class QScrollArea;
class QVBoxLayout;

namespace dotaru {

class DictionaryDialogs;
class DictionaryEntryList;
class ElidedLabel;

// The Dictionary section: the recently undone words, the spellings and the ignored words, with
// export to and import from a JSON file. Every control is a widget of its own, so Tab and a
// screen reader reach it. Removed entries can be brought back with Undo (a bar at the bottom,
// or Ctrl+Z) until the next removal. It keeps no dictionary data of its own.
class DictionaryView : public QWidget {
  Q_OBJECT

 public:
  // What a row stands for.
  enum class Kind { undone, spelling, ignored };

  // dialogs may be null: the standard file dialogs and message boxes.
  explicit DictionaryView(AppModel& model, DictionaryDialogs* dialogs = nullptr, QWidget* parent = nullptr);

  QLineEdit* typedField() const { return typed_; }
  QLineEdit* spellingField() const { return spelling_; }
  QPushButton* addSpellingButton() const { return addSpelling_; }
  // Why Add is off, in words; hidden while there is nothing to say.
  QLabel* addSpellingReason() const { return addSpellingReason_; }
  QLineEdit* wordField() const { return word_; }
  QPushButton* addWordButton() const { return addWord_; }
  QPushButton* exportButton() const { return export_; }
  QPushButton* importButton() const { return import_; }
  DictionaryEntryList* spellingList() const { return spellingList_; }
  DictionaryEntryList* ignoredList() const { return ignoredList_; }
  // The bar that offers to bring back what was just removed.
  QWidget* undoBar() const { return undoBar_; }
  ElidedLabel* undoText() const { return undoText_; }
  QPushButton* undoButton() const { return undoButton_; }

  // The keys of one kind, top to bottom.
  QStringList keys(Kind kind) const;
  // The context menu of a recently undone row ("Remove"), not yet shown.
  QMenu* makeUndoneContextMenu(const std::string& word);

  bool canAddDraft() const;
  void addDraftSpelling();
  void addNewWord();
  // Removes entries of the dictionary (spelling or ignored), offering Undo; or recently undone words.
  void remove(Kind kind, const QStringList& keys);
  void undoRemoval();
  void exportDictionary();
  void importDictionary();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // What the last removal took, to put back.
  struct Removal {
    std::vector<std::pair<std::string, std::string>> spellings;  // typed side, spelling
    std::vector<std::string> ignoredWords;
    int size() const { return static_cast<int>(spellings.size() + ignoredWords.size()); }
  };

  QWidget* buildPage();
  QWidget* buildUndoBar();
  QWidget* undoneRow(const std::string& word);
  void refreshUndone();
  void refreshSpellings();
  void refreshIgnored();
  void refreshDraft();
  void refreshAddWord();
  void orderTabStops();
  void removeUndone(const std::string& word);
  void offerUndo(Removal removal, const QString& shownKey);
  void focusSpellingField();
  QString addSpellingBlocker() const;
  void applyImport(const DictionaryFile& file, bool replacing);
  DictionaryDialogs& dialogs();

  AppModel& model_;
  DictionaryDialogs* dialogs_;
  QScrollArea* scroll_;
  QWidget* undoneSection_;
  QPushButton* clearUndone_;
  QVBoxLayout* undoneRows_;
  std::vector<QWidget*> undoneTabStops_;
  QLineEdit* typed_;
  QLineEdit* spelling_;
  QPushButton* addSpelling_;
  QLabel* addSpellingReason_;
  DictionaryEntryList* spellingList_;
  QLineEdit* word_;
  QPushButton* addWord_;
  DictionaryEntryList* ignoredList_;
  QPushButton* export_;
  QPushButton* import_;
  QWidget* undoBar_;
  ElidedLabel* undoText_;
  QPushButton* undoButton_;
  Removal lastRemoval_;
  std::int64_t seenFocusRequest_;
  std::vector<ObserverList::Subscription> subscriptions_;
};

}  // namespace dotaru
