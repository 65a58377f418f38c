/*
 * Shows and edits the user's dictionary: recently undone words, spellings and ignored words.
 * Control runs in a loop: an edit goes to the model or its settings, whose signals and observers
 * call the refresh methods, and those rebuild the rows and the tab order. So the action methods
 * don't touch the lists themselves. Removing dictionary entries also fills lastRemoval_, which the
 * undo bar and the undo shortcut share until it is put back, replaced by a later removal or
 * dropped by an import. File and message dialogs go through dialogs(), which can be swapped by the
 * constructor's caller.
 */
#include "Dotaru/views/DictionaryView.h"

#include <algorithm>

#include <QAccessible>
#include <QCollator>
#include <QFile>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QSaveFile>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include "Dotaru/views/DictionaryEntryList.h"
#include "Dotaru/views/ElidedLabel.h"
#include "Dotaru/views/StandardDictionaryDialogs.h"
#include "Dotaru/views/ViewStyle.h"
#include "DotaruCore/TokenFilter.h"

namespace dotaru {

namespace {

// Reads the bytes as UTF-8, as toStdString writes them, so text can go to the model and back
// without loss.
QString qs(const std::string& text) { return QString::fromStdString(text); }

// The widest the rows grow, from a word to its spelling: wider is hard to read across.
constexpr int readableRowWidth = 1000;
constexpr int sideMargin = 12;

// Ascending, ignoring case, in Turkish order.
std::vector<std::string> sortedTurkish(std::vector<std::string> words) {
  // The locale matters for the letters that a plain code point sort puts after z, such as ç and ş,
  // and for dotted and dotless i, which are separate letters in Turkish.
  QCollator collator(QLocale(QLocale::Turkish, QLocale::Turkey));
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  // Words that differ only in case compare equal here, and std::sort promises no order among
  // equals, so don't rely on which of them comes first.
  std::sort(words.begin(), words.end(),
            [&](const std::string& a, const std::string& b) { return collator.compare(qs(a), qs(b)) < 0; });
  return words;
}

// Made without a parent, like the other widgets here; the layout it is added to gives it one, and
// with that an owner.
QLabel* headerLabel(const QString& text) {
  auto* label = new QLabel(text);
  label->setFont(ViewStyle::font(0.95, QFont::DemiBold));
  label->setContentsMargins(0, 14, 0, 2);
  return label;
}

QLabel* footerLabel(const QString& text) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  ViewStyle::makeSecondary(label, 0.85);
  return label;
}

// Puts widgets side by side in a row of their own.
QHBoxLayout* inRow(QVBoxLayout* column, std::initializer_list<QWidget*> widgets) {
  // addLayout hands the row to the column, which owns it from then on. It is returned only so that
  // callers can set stretches or margins.
  auto* row = new QHBoxLayout;
  for (QWidget* widget : widgets) row->addWidget(widget);
  column->addLayout(row);
  return row;
}

}  // namespace

// Members are initialized in the order the header declares them, not the order written here.
// undoBar_ must stay declared before undoText_ and undoButton_, which are looked up inside it.
// seenFocusRequest_ starts at the model's current number, so the first refreshDraft takes no focus
// for an older request; showEvent deals with that one.
DictionaryView::DictionaryView(AppModel& model, DictionaryDialogs* dialogs, QWidget* parent)
    : QWidget(parent),
      model_(model),
      dialogs_(dialogs),
      scroll_(new QScrollArea),
      undoneSection_(new QWidget),
      clearUndone_(new QPushButton(tr("Clear"))),
      undoneRows_(new QVBoxLayout),
      typed_(new QLineEdit),
      spelling_(new QLineEdit),
      addSpelling_(new QPushButton(tr("Add"))),
      addSpellingReason_(footerLabel({})),
      spellingList_(new DictionaryEntryList(tr("Spellings"))),
      word_(new QLineEdit),
      addWord_(new QPushButton(tr("Add"))),
      ignoredList_(new DictionaryEntryList(tr("Ignored words"))),
      export_(new QPushButton(tr("Export…"))),
      import_(new QPushButton(tr("Import…"))),
      undoBar_(buildUndoBar()),
      undoText_(undoBar_->findChild<ElidedLabel*>()),
      undoButton_(undoBar_->findChild<QPushButton*>()),
      seenFocusRequest_(model.spellingDraft().focusRequest) {
  setAccessibleName(tr("Dictionary"));
  // buildPage only arranges widgets that the initializer list has made, so it can't run before
  // they exist.
  scroll_->setWidget(buildPage());
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(scroll_, 1);
  layout->addWidget(undoBar_);

  // textEdited reports typing but not setText, so when refreshDraft writes the draft back into the
  // field, no second round starts. textChanged would fire for both.
  connect(typed_, &QLineEdit::textEdited, this, [this](const QString& text) {
    auto draft = model_.spellingDraft();
    draft.typed = text.toStdString();
    model_.setSpellingDraft(draft);
  });
  connect(spelling_, &QLineEdit::textEdited, this, [this](const QString& text) {
    auto draft = model_.spellingDraft();
    draft.spelling = text.toStdString();
    model_.setSpellingDraft(draft);
  });
  connect(spelling_, &QLineEdit::returnPressed, this, &DictionaryView::addDraftSpelling);
  connect(addSpelling_, &QPushButton::clicked, this, &DictionaryView::addDraftSpelling);
  // textChanged, unlike textEdited, also fires for the clear() in addNewWord, so Add is switched
  // off again after a word is added.
  connect(word_, &QLineEdit::textChanged, this, &DictionaryView::refreshAddWord);
  connect(word_, &QLineEdit::returnPressed, this, &DictionaryView::addNewWord);
  connect(addWord_, &QPushButton::clicked, this, &DictionaryView::addNewWord);
  refreshAddWord();
  connect(clearUndone_, &QPushButton::clicked, this, [this] { model_.setRecentlyUndone({}); });
  connect(export_, &QPushButton::clicked, this, &DictionaryView::exportDictionary);
  connect(import_, &QPushButton::clicked, this, &DictionaryView::importDictionary);

  // Plain names, not a structured binding: clang 14 cannot capture one in a lambda.
  for (const auto& lists : {std::tuple{spellingList_, Kind::spelling, ignoredList_},
                            std::tuple{ignoredList_, Kind::ignored, spellingList_}}) {
    // The lambdas below capture these by value, as they run long after the loop's tuple is gone.
    DictionaryEntryList* list = std::get<0>(lists);
    const Kind kind = std::get<1>(lists);
    DictionaryEntryList* other = std::get<2>(lists);
    connect(list, &DictionaryEntryList::removeRequested, this,
            [this, kind](const QStringList& keys) { remove(kind, keys); });
    // One selection at a time, in the list the user last chose from.
    connect(list, &DictionaryEntryList::selectionChanged, this, [list, other] {
      // The check ends the exchange between the two lists: the one being cleared has no selected
      // keys left, so if it reports that change it doesn't clear the list the user has just chosen
      // from.
      if (!list->selectedKeys().isEmpty()) other->clearSelection();
    });
    // Margins of 0 scroll just far enough to show the row, so moving by arrow key doesn't make the
    // page jump.
    connect(list, &DictionaryEntryList::currentRowChanged, this,
            [this](QWidget* row) { scroll_->ensureWidgetVisible(row, 0, 0); });
    connect(list, &DictionaryEntryList::tabStopsChanged, this, &DictionaryView::orderTabStops);
  }
  auto* undo = new QShortcut(QKeySequence::Undo, this);
  // The shortcut works while the focus is in this view or a child of it, so Ctrl+Z elsewhere in
  // the window is left alone.
  undo->setContext(Qt::WidgetWithChildrenShortcut);
  connect(undo, &QShortcut::activated, this, &DictionaryView::undoRemoval);

  connect(&model_, &AppModel::spellingDraftChanged, this, &DictionaryView::refreshDraft);
  connect(&model_, &AppModel::recentlyUndoneChanged, this, &DictionaryView::refreshUndone);
  // The QPointer turns null when the view is destroyed, so a call that comes after that does
  // nothing. The subscriptions are kept in a member so that they last as long as the view.
  subscriptions_.push_back(model_.settings().spellingsObservers.observe([self = QPointer(this)] {
    if (self) self->refreshSpellings();
  }));
  subscriptions_.push_back(model_.settings().ignoredWordsObservers.observe([self = QPointer(this)] {
    if (self) self->refreshIgnored();
  }));
  // The connections above report changes only, so what the model already holds is loaded once by
  // hand.
  refreshDraft();
  refreshUndone();
  refreshSpellings();
  refreshIgnored();
}

DictionaryDialogs& DictionaryView::dialogs() {
  return dialogs_ ? *dialogs_ : StandardDictionaryDialogs::shared();
}

QWidget* DictionaryView::buildPage() {
  auto* column = new QWidget;
  // The maximum comes to 1000 + 2 * 12 + 40 = 1064 pixels, margins included.
  column->setMaximumWidth(readableRowWidth + 2 * sideMargin + 40);
  auto* rows = new QVBoxLayout(column);
  rows->setContentsMargins(sideMargin, 4, sideMargin, 12);
  rows->setSpacing(6);

  // Recently undone: shown while there are words.
  auto* undone = new QVBoxLayout(undoneSection_);
  undone->setContentsMargins(0, 0, 0, 0);
  clearUndone_->setFlat(true);
  clearUndone_->setFont(ViewStyle::font(0.85));
  clearUndone_->setAccessibleName(tr("Clear recently undone"));
  QHBoxLayout* undoneHeader = inRow(undone, {headerLabel(tr("Recently undone"))});
  undoneHeader->addStretch(1);
  undoneHeader->addWidget(clearUndone_, 0, Qt::AlignBottom);
  undoneRows_->setSpacing(0);
  undone->addLayout(undoneRows_);
  rows->addWidget(undoneSection_);

  rows->addWidget(headerLabel(tr("Spellings")));
  typed_->setPlaceholderText(tr("Typed"));
  typed_->setAccessibleName(tr("Typed"));
  spelling_->setPlaceholderText(tr("Spelling"));
  spelling_->setAccessibleName(tr("Spelling"));
  addSpelling_->setAccessibleName(tr("Add spelling"));
  QHBoxLayout* fields = inRow(rows, {typed_, spelling_, addSpelling_});
  // Both fields get the same stretch and share the width equally, while the button keeps its
  // natural size.
  fields->setStretch(0, 1);
  fields->setStretch(1, 1);
  rows->addWidget(addSpellingReason_);
  rows->addWidget(spellingList_);
  rows->addWidget(footerLabel(tr("A spelling replaces the typed word in every enabled app.")));

  rows->addWidget(headerLabel(tr("Ignored words")));
  word_->setPlaceholderText(tr("Word"));
  word_->setAccessibleName(tr("Word"));
  addWord_->setAccessibleName(tr("Add ignored word"));
  inRow(rows, {word_, addWord_})->setStretch(0, 1);
  rows->addWidget(ignoredList_);

  export_->setAccessibleName(tr("Export…"));
  import_->setAccessibleName(tr("Import…"));
  QHBoxLayout* transfer = inRow(rows, {export_, import_});
  transfer->addStretch(1);
  transfer->setContentsMargins(0, 16, 0, 0);
  rows->addWidget(
      footerLabel(tr("Save your spellings and ignored words to a file, or load them from one. An import either merges "
                     "with what is here, with the file winning on a conflict, or replaces it.")));
  rows->addStretch(1);

  // In a wide window the column stays at a readable width, in the middle.
  auto* page = new QWidget;
  auto* centred = new QHBoxLayout(page);
  centred->setContentsMargins(0, 0, 0, 0);
  // The column takes all the room up to its maximum; the sides share what is left.
  centred->addStretch(1);
  // Against 1 on either side, 1000 gives the column nearly all the width until it reaches its
  // maximum. In a page 2064 wide it stops at 1064 and about 500 is left on each side.
  centred->addWidget(column, 1000);
  centred->addStretch(1);
  return page;
}

// Runs from the constructor's initializer list, before the members declared after undoBar_ are
// set, so it must not use those. The constructor finds the label and the button by type with
// findChild, so a second ElidedLabel or QPushButton in here could be picked instead.
QWidget* DictionaryView::buildUndoBar() {
  auto* bar = new QWidget;
  bar->setAutoFillBackground(true);
  bar->setBackgroundRole(QPalette::AlternateBase);
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(sideMargin * 2, 6, sideMargin * 2, 6);
  auto* text = new ElidedLabel({});
  auto* undo = new QPushButton(tr("Undo"));
  undo->setAccessibleName(tr("Undo removal"));
  connect(undo, &QPushButton::clicked, this, &DictionaryView::undoRemoval);
  layout->addWidget(text, 1);
  layout->addWidget(undo);
  // Stays hidden until offerUndo has something to bring back.
  bar->hide();
  return bar;
}

// Builds one row and also appends its buttons to undoneTabStops_, so refreshUndone has to empty
// that vector before it builds the rows again.
QWidget* DictionaryView::undoneRow(const std::string& word) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(sideMargin, 2, 6, 2);
  layout->setSpacing(8);
  layout->addWidget(new ElidedLabel(qs(word)), 1);
  auto* addSpelling = new QPushButton(tr("Add spelling…"));
  auto* ignore = new QPushButton(tr("Ignore"));
  auto* remove = new QToolButton;
  // The word is part of the accessible name because the buttons read the same in each row; a
  // screen reader user could not tell them apart otherwise.
  addSpelling->setAccessibleName(tr("Add spelling for %1").arg(qs(word)));
  ignore->setAccessibleName(tr("Ignore %1").arg(qs(word)));
  remove->setIcon(ViewStyle::symbol("remove", ViewStyle::secondaryText(this)));
  remove->setIconSize(QSize(16, 16));
  remove->setAutoRaise(true);
  remove->setToolTip(tr("Remove"));
  remove->setAccessibleName(tr("Remove %1").arg(qs(word)));
  remove->setFocusPolicy(Qt::StrongFocus);
  connect(addSpelling, &QPushButton::clicked, this, [this, word] { model_.requestSpelling(word, word); });
  connect(ignore, &QPushButton::clicked, this, [this, word] {
    model_.settings().addIgnored(word);
    removeUndone(word);
  });
  connect(remove, &QToolButton::clicked, this, [this, word] { removeUndone(word); });
  row->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(row, &QWidget::customContextMenuRequested, this,
          [this, row, word](const QPoint& pos) { makeUndoneContextMenu(word)->popup(row->mapToGlobal(pos)); });
  // The order in this list is both the order from left to right and the order Tab follows.
  for (QWidget* button : std::initializer_list<QWidget*>{addSpelling, ignore, remove}) {
    layout->addWidget(button);
    undoneTabStops_.push_back(button);
  }
  return row;
}

void DictionaryView::refreshUndone() {
  // takeAt hands over the layout item, and deleting the item does not delete its widget, so both
  // are deleted here.
  while (QLayoutItem* item = undoneRows_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // These pointers belong to the rows just deleted. They must be gone before orderTabStops runs,
  // or it would use deleted buttons.
  undoneTabStops_.clear();
  const auto& words = model_.recentlyUndone();
  for (const std::string& word : words) undoneRows_->addWidget(undoneRow(word));
  undoneSection_->setVisible(!words.empty());
  orderTabStops();
}

// Sorts the typed sides alone, then looks up the spelling of each. The typed side becomes the
// row's key, which is what removeRequested hands back to remove().
void DictionaryView::refreshSpellings() {
  const auto& spellings = *model_.settings().spellings();
  std::vector<std::string> typed;
  for (const auto& [key, value] : spellings) typed.push_back(key);
  std::vector<DictionaryEntryList::Entry> entries;
  for (const std::string& key : sortedTurkish(std::move(typed))) entries.emplace_back(qs(key), qs(spellings.at(key)));
  spellingList_->setEntries(entries);
}

void DictionaryView::refreshIgnored() {
  std::vector<std::string> words(model_.settings().ignoredWords()->begin(), model_.settings().ignoredWords()->end());
  std::vector<DictionaryEntryList::Entry> entries;
  // The empty second text leaves the row with the word alone, as an ignored word has no spelling.
  for (const std::string& word : sortedTurkish(std::move(words))) entries.emplace_back(qs(word), QString());
  ignoredList_->setEntries(entries);
}

// Has to run again whenever rows are made anew, in either list or among the undone words, because
// new widgets join the end of the focus chain.
void DictionaryView::orderTabStops() {
  // Tab follows the layout, top to bottom; rows made later would otherwise come last.
  std::vector<QWidget*> stops{clearUndone_};
  stops.insert(stops.end(), undoneTabStops_.begin(), undoneTabStops_.end());
  stops.insert(stops.end(), {typed_, spelling_, addSpelling_, spellingList_});
  for (int i = 0; i < spellingList_->count(); ++i) stops.push_back(spellingList_->removeButton(i));
  stops.insert(stops.end(), {word_, addWord_, ignoredList_});
  for (int i = 0; i < ignoredList_->count(); ++i) stops.push_back(ignoredList_->removeButton(i));
  stops.insert(stops.end(), {export_, import_, undoButton_});
  // Links neighbours from front to back: for stops A, B, C it sets A before B, then B before C.
  // The pairs must be set in this order, since each one moves its second widget to just behind its
  // first.
  for (std::size_t i = 1; i < stops.size(); ++i) setTabOrder(stops[i - 1], stops[i]);
}

// Returns the first reason that applies, or an empty text when the draft can be added. Blank
// fields are checked before validity, so nobody is told about punctuation in an empty field.
// canAddDraft tests the same validity and blank spelling; change the two together, or the button
// and the action will disagree.
QString DictionaryView::addSpellingBlocker() const {
  const auto& draft = model_.spellingDraft();
  const QString typed = qs(draft.typed).trimmed();
  const bool spellingBlank = qs(draft.spelling).trimmed().isEmpty();
  if (typed.isEmpty() && spellingBlank) return tr("Type a word and its spelling first.");
  if (typed.isEmpty()) return tr("Type the word the spelling is for.");
  if (!Settings::isValidTypedWord(draft.typed)) {
    // Looks at the trimmed text, so only a blank inside it counts. If "iyi gün" is turned down,
    // its space selects this message; a rejected text without a blank gets the one about
    // punctuation.
    if (std::any_of(typed.begin(), typed.end(), [](QChar c) { return c.isSpace(); }))
      return tr("The typed side is one word, without blanks.");
    return tr("The typed side is one word, without punctuation.");
  }
  if (spellingBlank) return tr("Type the spelling.");
  return {};
}

// Runs after each draft change, whether it came from typing here or from elsewhere in the app, and
// brings the fields, the Add button and the reason in line with the model.
void DictionaryView::refreshDraft() {
  const auto& draft = model_.spellingDraft();
  // Only a different text is written, so the cursor stays where the user types.
  if (typed_->text() != qs(draft.typed)) typed_->setText(qs(draft.typed));
  if (spelling_->text() != qs(draft.spelling)) spelling_->setText(qs(draft.spelling));
  const QString blocker = addSpellingBlocker();
  addSpelling_->setEnabled(blocker.isEmpty());
  addSpelling_->setToolTip(blocker);
  // Said under the fields once something is typed; before that the empty fields say enough.
  const bool nothingTyped = typed_->text().trimmed().isEmpty() && spelling_->text().trimmed().isEmpty();
  addSpellingReason_->setText(blocker);
  addSpellingReason_->setVisible(!blocker.isEmpty() && !nothingTyped);
  // Each new request number takes the focus once. Ordinary typing changes the draft but not the
  // number, so it doesn't pull the cursor into the spelling field.
  if (draft.focusRequest != seenFocusRequest_) {
    seenFocusRequest_ = draft.focusRequest;
    focusSpellingField();
  }
}

void DictionaryView::refreshAddWord() {
  const bool filled = !word_->text().trimmed().isEmpty();
  addWord_->setEnabled(filled);
  addWord_->setToolTip(filled ? QString() : tr("Type a word to ignore first."));
}

void DictionaryView::focusSpellingField() {
  spelling_->setFocus();
  scroll_->ensureWidgetVisible(spelling_);
}

void DictionaryView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  const auto& draft = model_.spellingDraft();
  // Covers a request made before the view was built, which refreshDraft counts as seen: with
  // number 3 at construction, seenFocusRequest_ is 3 as well and only this line acts on it. It
  // applies at each showing, as long as the draft still has a spelling.
  if (draft.focusRequest > 0 && !qs(draft.spelling).trimmed().isEmpty()) focusSpellingField();
}

QStringList DictionaryView::keys(Kind kind) const {
  switch (kind) {
    case Kind::undone: {
      QStringList words;
      for (const std::string& word : model_.recentlyUndone()) words << qs(word);
      return words;
    }
    case Kind::spelling: return spellingList_->keys();
    case Kind::ignored: return ignoredList_->keys();
  }
  // Not reached for the three kinds above; it gives the function a value on the path after the
  // switch.
  return {};
}

QMenu* DictionaryView::makeUndoneContextMenu(const std::string& word) {
  auto* menu = new QMenu(this);
  // The menu deletes itself once closed. One that is never shown lives on as a child of the view
  // until the view goes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  connect(menu->addAction(tr("Remove")), &QAction::triggered, this, [this, word] { removeUndone(word); });
  return menu;
}

bool DictionaryView::canAddDraft() const {
  const auto& draft = model_.spellingDraft();
  return Settings::isValidTypedWord(draft.typed) && !qs(draft.spelling).trimmed().isEmpty();
}

void DictionaryView::addDraftSpelling() {
  // Return in the spelling field gets here even while the Add button is disabled, so the check is
  // needed again.
  if (!canAddDraft()) return;
  auto draft = model_.spellingDraft();
  const std::string typed = qs(draft.typed).trimmed().toStdString();
  const std::string spelling = qs(draft.spelling).trimmed().toStdString();
  // The spelling comes first and the typed side second, the reverse of the order in Removal; both
  // are strings, so the compiler won't notice a swap.
  model_.settings().setSpelling(spelling, typed);
  model_.forgetUndone(typed);
  draft.typed.clear();
  draft.spelling.clear();
  // Clearing goes through the model, and refreshDraft then empties the fields. The draft is a copy
  // with its focusRequest unchanged, so this doesn't count as a new request for focus.
  model_.setSpellingDraft(draft);
}

void DictionaryView::addNewWord() {
  const QString word = word_->text().trimmed();
  if (word.isEmpty()) return;
  model_.settings().addIgnored(word.toStdString());
  word_->clear();
}

// Edits a copy and sets it as a whole, so the model can report the change and refreshUndone can
// follow. A word that isn't in the list leaves the contents as they were.
void DictionaryView::removeUndone(const std::string& word) {
  auto words = model_.recentlyUndone();
  std::erase(words, word);
  model_.setRecentlyUndone(std::move(words));
}

// Collects what it really takes out, so keys that are no longer there are skipped and don't count.
// Undone words are not collected, so removing them offers no Undo and leaves an earlier offer in
// place.
void DictionaryView::remove(Kind kind, const QStringList& keys) {
  Removal removal;
  Settings& settings = model_.settings();
  for (const QString& key : keys) {
    const std::string k = key.toStdString();
    if (kind == Kind::undone) {
      removeUndone(k);
    } else if (kind == Kind::spelling) {
      const auto spellings = settings.spellings();
      if (!spellings->contains(k)) continue;
      // The spelling has to be saved before the entry is removed, as Undo needs both sides.
      removal.spellings.emplace_back(k, spellings->at(k));
      settings.removeSpelling(k);
    } else if (settings.ignoredWords()->contains(k)) {
      removal.ignoredWords.push_back(k);
      settings.removeIgnored(k);
    }
  }
  if (removal.size() > 0) offerUndo(std::move(removal), keys.value(0));
}

void DictionaryView::offerUndo(Removal removal, const QString& shownKey) {
  // Counted before the move on the next line, which leaves removal without its entries.
  const int count = removal.size();
  // Replaces the previous removal, so Undo reaches back one step: after removing two words and
  // then a third, it restores the third only.
  lastRemoval_ = std::move(removal);
  undoText_->setFullText(count == 1 ? tr("Removed “%1”.").arg(shownKey) : tr("Removed %1 entries.").arg(count));
  undoBar_->show();
  // Read out, so a screen reader user hears that Undo is there.
  QAccessibleEvent shown(undoText_, QAccessible::Alert);
  QAccessible::updateAccessibility(&shown);
}

void DictionaryView::undoRemoval() {
  // The shortcut stays active while the bar is hidden, so it can arrive with nothing to restore.
  if (lastRemoval_.size() == 0) return;
  Settings& settings = model_.settings();
  for (const auto& [typed, spelling] : lastRemoval_.spellings) settings.setSpelling(spelling, typed);
  for (const std::string& word : lastRemoval_.ignoredWords) settings.addIgnored(word);
  // Emptied so that a second Ctrl+Z doesn't add the same entries again after the user has changed
  // them.
  lastRemoval_ = {};
  undoBar_->hide();
}

void DictionaryView::exportDictionary() {
  const auto path = dialogs().saveFileName(this, tr("Dotaru Dictionary"));
  if (!path) return;
  const QByteArray data = QByteArray::fromStdString(model_.settings().dictionaryFile().encoded());
  QSaveFile file(*path);
  // QSaveFile writes to a temporary file and puts it in place on commit, so a failed open, a short
  // write or a failed commit leaves an existing file as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
    dialogs().alert(this, DictionaryDialogs::Outcome::exportFailed, tr("The dictionary could not be saved."), {});
  }
}

// Reads and decodes the whole file before anything changes, so a failure or a cancel leaves the
// dictionary, and the offer to undo, untouched.
void DictionaryView::importDictionary() {
  const auto path = dialogs().openFileName(this);
  if (!path) return;
  const auto fail = [this](const QString& title, const QString& message = {}) {
    dialogs().alert(this, DictionaryDialogs::Outcome::importFailed, title, message);
  };
  const QString readFailure = tr("This file could not be read as a Dotaru dictionary.");
  QFile file(*path);
  if (!file.open(QIODevice::ReadOnly)) return fail(readFailure);
  DictionaryFile dictionary;
  try {
    dictionary = DictionaryFile::decode(file.readAll().toStdString());
  } catch (const DictionaryFileError&) {
    return fail(tr("This dictionary was saved by a newer version of Dotaru."),
                tr("Update Dotaru, then import the file again."));
  } catch (const std::exception&) {
    return fail(readFailure);
  }

  const Settings& settings = model_.settings();
  // With nothing here to lose, merging and replacing come to the same, so the question is skipped.
  if (settings.spellings()->empty() && settings.ignoredWords()->empty()) return applyImport(dictionary, false);
  const QString message = tr("The file has %1 and %2. Replace deletes your current spellings and ignored words.")
                              .arg(tr("%n spellings", nullptr, static_cast<int>(dictionary.spellings.size())),
                                   tr("%n ignored words", nullptr, static_cast<int>(dictionary.ignoredWords.size())));
  switch (dialogs().askImport(this, tr("Merge the file with your dictionary, or replace it?"), message)) {
    case DictionaryDialogs::ImportChoice::merge: return applyImport(dictionary, false);
    case DictionaryDialogs::ImportChoice::replace: return applyImport(dictionary, true);
    case DictionaryDialogs::ImportChoice::cancel: return;
  }
}

void DictionaryView::applyImport(const DictionaryFile& file, bool replacing) {
  // What was removed before would now be put back over the imported words.
  lastRemoval_ = {};
  undoBar_->hide();
  const auto counts = model_.settings().importDictionary(file, replacing);
  const Settings& settings = model_.settings();
  auto words = model_.recentlyUndone();
  // Drops the undone words that the dictionary now covers. The settings are read after the import,
  // so an entry kept from before a merge counts as well as one from the file. The lookup needs the
  // word in its spellingKey form, while the list keeps the word as it was.
  std::erase_if(words, [&](const std::string& word) {
    const std::string key = TokenFilter::spellingKey(word);
    return settings.spellings()->contains(key) || settings.ignoredWords()->contains(key);
  });
  model_.setRecentlyUndone(std::move(words));
  dialogs().alert(this, DictionaryDialogs::Outcome::imported, tr("Dictionary imported"),
                  tr("Spellings: %1. Ignored words: %2.").arg(counts.spellings).arg(counts.ignoredWords));
}

}  // namespace dotaru
