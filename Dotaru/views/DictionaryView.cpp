#include "Dotaru/views/DictionaryView.h"

#include <algorithm>

#include <QCollator>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QSaveFile>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "Dotaru/views/StandardDictionaryDialogs.h"
#include "Dotaru/views/ViewStyle.h"
#include "DotaruCore/TokenFilter.h"

namespace dotaru {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Ascending, ignoring case, in Turkish order.
std::vector<std::string> sortedTurkish(std::vector<std::string> words) {
  QCollator collator(QLocale(QLocale::Turkish, QLocale::Turkey));
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::sort(words.begin(), words.end(),
            [&](const std::string& a, const std::string& b) { return collator.compare(qs(a), qs(b)) < 0; });
  return words;
}

QLabel* headerLabel(const QString& text) {
  auto* label = new QLabel(text);
  label->setFont(ViewStyle::font(0.95, QFont::DemiBold));
  return label;
}

QWidget* padded(QLayout* layout, QMargins margins = {12, 6, 12, 6}) {
  auto* widget = new QWidget;
  layout->setContentsMargins(margins);
  widget->setLayout(layout);
  return widget;
}

}  // namespace

DictionaryView::DictionaryView(AppModel& model, DictionaryDialogs* dialogs, QWidget* parent)
    : QWidget(parent),
      model_(model),
      dialogs_(dialogs),
      list_(new QListWidget),
      typed_(new QLineEdit),
      spelling_(new QLineEdit),
      addSpelling_(new QPushButton(tr("Add"))),
      word_(new QLineEdit),
      addWord_(new QPushButton(tr("Add"))),
      seenFocusRequest_(model.spellingDraft().focusRequest) {
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setAccessibleName(tr("Dictionary"));
  list_->setStyleSheet("QListWidget { outline: none; } QListWidget::item { border: none; }");
  list_->installEventFilter(this);
  list_->viewport()->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 4, 8, 0);
  layout->addWidget(list_);

  buildFixedRows();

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
  connect(word_, &QLineEdit::textChanged, this, [this] { addWord_->setEnabled(!word_->text().trimmed().isEmpty()); });
  connect(word_, &QLineEdit::returnPressed, this, &DictionaryView::addNewWord);
  connect(addWord_, &QPushButton::clicked, this, &DictionaryView::addNewWord);
  addWord_->setEnabled(false);

  connect(&model_, &AppModel::spellingDraftChanged, this, &DictionaryView::refreshDraft);
  connect(&model_, &AppModel::recentlyUndoneChanged, this, &DictionaryView::refreshUndone);
  subscriptions_.push_back(model_.settings().spellingsObservers.observe([self = QPointer(this)] {
    if (self) self->refreshSpellings();
  }));
  subscriptions_.push_back(model_.settings().ignoredWordsObservers.observe([self = QPointer(this)] {
    if (self) self->refreshIgnored();
  }));
  refreshDraft();
  refreshUndone();
  refreshSpellings();
  refreshIgnored();
}

DictionaryDialogs& DictionaryView::dialogs() {
  return dialogs_ ? *dialogs_ : StandardDictionaryDialogs::shared();
}

QListWidgetItem* DictionaryView::insertRow(int row, QWidget* widget, Kind kind, const QString& key) {
  auto* item = new QListWidgetItem;
  item->setData(kindRole, static_cast<int>(kind));
  item->setData(keyRole, key);
  const bool selectable = kind == Kind::spelling || kind == Kind::ignored;
  item->setFlags(selectable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled);
  if (!key.isEmpty()) item->setData(Qt::AccessibleTextRole, key);
  list_->insertItem(row, item);
  widget->setAutoFillBackground(false);
  list_->setItemWidget(item, widget);
  item->setSizeHint(widget->sizeHint());
  if (kind != Kind::none) {
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(widget, &QWidget::customContextMenuRequested, this, [this, item, widget](const QPoint& pos) {
      makeContextMenu(item)->popup(widget->mapToGlobal(pos));
    });
  }
  return item;
}

void DictionaryView::buildFixedRows() {
  // Spellings: header, the Typed / Spelling / Add row, the rows (inserted later), the footer.
  auto* spellingsHeader = new QHBoxLayout;
  spellingsHeader->addWidget(headerLabel(tr("Spellings")));
  spellingsHeader_ = insertRow(list_->count(), padded(spellingsHeader, {12, 14, 12, 2}));

  typed_->setPlaceholderText(tr("Typed"));
  typed_->setAccessibleName(tr("Typed"));
  spelling_->setPlaceholderText(tr("Spelling"));
  spelling_->setAccessibleName(tr("Spelling"));
  addSpelling_->setAccessibleName(tr("Add spelling"));
  auto* fields = new QHBoxLayout;
  fields->addWidget(typed_, 1);
  fields->addWidget(spelling_, 1);
  fields->addWidget(addSpelling_);
  spellingsFields_ = insertRow(list_->count(), padded(fields));

  auto* footer = new QLabel(tr("A spelling replaces the typed word in every enabled app."));
  footer->setWordWrap(true);
  ViewStyle::makeSecondary(footer, 0.85);
  auto* footerLayout = new QVBoxLayout;
  footerLayout->addWidget(footer);
  wrapped_.push_back(insertRow(list_->count(), padded(footerLayout, {12, 2, 12, 4})));

  auto* ignoredHeader = new QHBoxLayout;
  ignoredHeader->addWidget(headerLabel(tr("Ignored words")));
  insertRow(list_->count(), padded(ignoredHeader, {12, 14, 12, 2}));
  word_->setPlaceholderText(tr("Word"));
  word_->setAccessibleName(tr("Word"));
  addWord_->setAccessibleName(tr("Add ignored word"));
  auto* wordFields = new QHBoxLayout;
  wordFields->addWidget(word_, 1);
  wordFields->addWidget(addWord_);
  ignoredFields_ = insertRow(list_->count(), padded(wordFields));

  auto* buttons = new QHBoxLayout;
  auto* exportButton = new QPushButton(tr("Export…"));
  auto* importButton = new QPushButton(tr("Import…"));
  exportButton->setAccessibleName(tr("Export…"));
  importButton->setAccessibleName(tr("Import…"));
  connect(exportButton, &QPushButton::clicked, this, &DictionaryView::exportDictionary);
  connect(importButton, &QPushButton::clicked, this, &DictionaryView::importDictionary);
  buttons->addWidget(exportButton);
  buttons->addWidget(importButton);
  buttons->addStretch(1);
  insertRow(list_->count(), padded(buttons, {12, 16, 12, 2}));
  auto* exportFooter = new QLabel(
      tr("Save your spellings and ignored words to a file, or load them from one. An import either merges with what "
         "is here, with the file winning on a conflict, or replaces it."));
  exportFooter->setWordWrap(true);
  ViewStyle::makeSecondary(exportFooter, 0.85);
  auto* exportFooterLayout = new QVBoxLayout;
  exportFooterLayout->addWidget(exportFooter);
  wrapped_.push_back(insertRow(list_->count(), padded(exportFooterLayout, {12, 2, 12, 12})));

  setTabOrder(typed_, spelling_);
  setTabOrder(spelling_, addSpelling_);
  setTabOrder(addSpelling_, word_);
  setTabOrder(word_, addWord_);
  setTabOrder(addWord_, exportButton);
  setTabOrder(exportButton, importButton);
  setTabOrder(importButton, list_);
}

QWidget* DictionaryView::wordRow(const QString& word, const QString& detail, QWidget* actions) {
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  auto* label = new QLabel(word);
  label->setTextFormat(Qt::PlainText);
  row->addWidget(label);
  row->addStretch(1);
  if (!detail.isEmpty()) {
    auto* secondary = new QLabel(detail);
    secondary->setTextFormat(Qt::PlainText);
    ViewStyle::makeSecondary(secondary);
    row->addWidget(secondary);
  }
  row->addWidget(actions);
  return padded(row, {12, 2, 6, 2});
}

QWidget* DictionaryView::removeButton(Kind kind, const std::string& key) {
  auto* button = new QToolButton;
  button->setIcon(ViewStyle::symbol("remove", ViewStyle::secondaryText(this)));
  button->setIconSize(QSize(16, 16));
  button->setAutoRaise(true);
  button->setToolTip(tr("Remove"));
  button->setAccessibleName(tr("Remove"));
  button->setFocusPolicy(Qt::TabFocus);
  connect(button, &QToolButton::clicked, this, [this, kind, key] { remove(kind, key); });
  return button;
}

void DictionaryView::refreshUndone() {
  for (QListWidgetItem* item : undoneItems_) delete item;
  undoneItems_.clear();
  const auto& words = model_.recentlyUndone();
  if (words.empty()) return;

  auto* header = new QHBoxLayout;
  header->addWidget(headerLabel(tr("Recently undone")));
  header->addStretch(1);
  auto* clear = new QPushButton(tr("Clear"));
  clear->setFlat(true);
  clear->setFont(ViewStyle::font(0.85));
  clear->setAccessibleName(tr("Clear recently undone"));
  connect(clear, &QPushButton::clicked, this, [this] { model_.setRecentlyUndone({}); });
  header->addWidget(clear);
  int row = 0;
  undoneItems_.push_back(insertRow(row++, padded(header, {12, 10, 6, 0})));

  for (const std::string& word : words) {
    auto* actions = new QWidget;
    auto* buttons = new QHBoxLayout(actions);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto* addSpelling = new QPushButton(tr("Add spelling…"));
    auto* ignore = new QPushButton(tr("Ignore"));
    addSpelling->setAccessibleName(tr("Add spelling for %1").arg(qs(word)));
    ignore->setAccessibleName(tr("Ignore %1").arg(qs(word)));
    connect(addSpelling, &QPushButton::clicked, this, [this, word] { model_.requestSpelling(word, word); });
    connect(ignore, &QPushButton::clicked, this, [this, word] {
      model_.settings().addIgnored(word);
      removeUndone(word);
    });
    buttons->addWidget(addSpelling);
    buttons->addWidget(ignore);
    buttons->addWidget(removeButton(Kind::undone, word));
    undoneItems_.push_back(insertRow(row++, wordRow(qs(word), {}, actions), Kind::undone, qs(word)));
  }
}

void DictionaryView::refreshSpellings() {
  for (QListWidgetItem* item : spellingItems_) delete item;
  spellingItems_.clear();
  const auto& spellings = *model_.settings().spellings();
  std::vector<std::string> typed;
  for (const auto& [key, value] : spellings) typed.push_back(key);
  int row = list_->row(spellingsFields_) + 1;
  for (const std::string& key : sortedTurkish(std::move(typed))) {
    QWidget* widget = wordRow(qs(key), qs(spellings.at(key)), removeButton(Kind::spelling, key));
    spellingItems_.push_back(insertRow(row++, widget, Kind::spelling, qs(key)));
  }
}

void DictionaryView::refreshIgnored() {
  for (QListWidgetItem* item : ignoredItems_) delete item;
  ignoredItems_.clear();
  std::vector<std::string> words(model_.settings().ignoredWords()->begin(), model_.settings().ignoredWords()->end());
  int row = list_->row(ignoredFields_) + 1;
  for (const std::string& word : sortedTurkish(std::move(words))) {
    QWidget* widget = wordRow(qs(word), {}, removeButton(Kind::ignored, word));
    ignoredItems_.push_back(insertRow(row++, widget, Kind::ignored, qs(word)));
  }
}

void DictionaryView::refreshDraft() {
  const auto& draft = model_.spellingDraft();
  // Only a different text is written, so the cursor stays where the user types.
  if (typed_->text() != qs(draft.typed)) typed_->setText(qs(draft.typed));
  if (spelling_->text() != qs(draft.spelling)) spelling_->setText(qs(draft.spelling));
  addSpelling_->setEnabled(canAddDraft());
  if (draft.focusRequest != seenFocusRequest_) {
    seenFocusRequest_ = draft.focusRequest;
    spelling_->setFocus();
    list_->scrollToItem(spellingsHeader_);
  }
}

void DictionaryView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  const auto& draft = model_.spellingDraft();
  if (draft.focusRequest > 0 && !QString::fromStdString(draft.spelling).trimmed().isEmpty()) {
    spelling_->setFocus();
    list_->scrollToItem(spellingsHeader_);
  }
  resizeWrappedRows();
}

bool DictionaryView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
      deleteSelection();
      return true;
    }
  }
  if (watched == list_->viewport() && event->type() == QEvent::Resize) resizeWrappedRows();
  return QWidget::eventFilter(watched, event);
}

void DictionaryView::resizeWrappedRows() {
  // Wrapped footers need their height for the width they get.
  const int width = list_->viewport()->width();
  for (QListWidgetItem* item : wrapped_) {
    QWidget* widget = list_->itemWidget(item);
    const int height = widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
    item->setSizeHint(QSize(width, height));
  }
}

std::vector<QListWidgetItem*> DictionaryView::items(Kind kind) const {
  switch (kind) {
    case Kind::undone: {
      std::vector<QListWidgetItem*> rows;
      for (QListWidgetItem* item : undoneItems_)
        if (item->data(kindRole).toInt() == static_cast<int>(Kind::undone)) rows.push_back(item);
      return rows;
    }
    case Kind::spelling: return spellingItems_;
    case Kind::ignored: return ignoredItems_;
    case Kind::none: return {};
  }
  return {};
}

QMenu* DictionaryView::makeContextMenu(QListWidgetItem* item) {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const QString key = item->data(keyRole).toString();
  const auto kind = static_cast<Kind>(item->data(kindRole).toInt());
  connect(menu->addAction(tr("Remove")), &QAction::triggered, this,
          [this, key = key.toStdString(), kind] { remove(kind, key); });
  return menu;
}

bool DictionaryView::canAddDraft() const {
  const auto& draft = model_.spellingDraft();
  return Settings::isValidTypedWord(draft.typed) && !qs(draft.spelling).trimmed().isEmpty();
}

void DictionaryView::addDraftSpelling() {
  if (!canAddDraft()) return;
  auto draft = model_.spellingDraft();
  const std::string typed = qs(draft.typed).trimmed().toStdString();
  const std::string spelling = qs(draft.spelling).trimmed().toStdString();
  model_.settings().setSpelling(spelling, typed);
  model_.forgetUndone(typed);
  draft.typed.clear();
  draft.spelling.clear();
  model_.setSpellingDraft(draft);
}

void DictionaryView::addNewWord() {
  const QString word = word_->text().trimmed();
  if (word.isEmpty()) return;
  model_.settings().addIgnored(word.toStdString());
  word_->clear();
}

void DictionaryView::removeUndone(const std::string& word) {
  auto words = model_.recentlyUndone();
  std::erase(words, word);
  model_.setRecentlyUndone(std::move(words));
}

void DictionaryView::remove(Kind kind, const std::string& key) {
  switch (kind) {
    case Kind::undone: return removeUndone(key);
    case Kind::spelling: return model_.settings().removeSpelling(key);
    case Kind::ignored: return model_.settings().removeIgnored(key);
    case Kind::none: return;
  }
}

void DictionaryView::deleteSelection() {
  std::vector<std::pair<Kind, std::string>> selected;
  for (QListWidgetItem* item : list_->selectedItems())
    selected.emplace_back(static_cast<Kind>(item->data(kindRole).toInt()), item->data(keyRole).toString().toStdString());
  list_->clearSelection();
  for (const auto& [kind, key] : selected) {
    if (kind == Kind::spelling) model_.settings().removeSpelling(key);
    if (kind == Kind::ignored) model_.settings().removeIgnored(key);
  }
}

void DictionaryView::alert(const QString& title, const QString& message) { dialogs().alert(this, title, message); }

void DictionaryView::exportDictionary() {
  const auto path = dialogs().saveFileName(this, tr("Dotaru Dictionary"));
  if (!path) return;
  const QByteArray data = QByteArray::fromStdString(model_.settings().dictionaryFile().encoded());
  QSaveFile file(*path);
  if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
    alert(tr("The dictionary could not be saved."));
  }
}

void DictionaryView::importDictionary() {
  const auto path = dialogs().openFileName(this);
  if (!path) return;
  const QString readFailure = tr("This file could not be read as a Dotaru dictionary.");
  QFile file(*path);
  if (!file.open(QIODevice::ReadOnly)) return alert(readFailure);
  DictionaryFile dictionary;
  try {
    dictionary = DictionaryFile::decode(file.readAll().toStdString());
  } catch (const std::exception&) {
    return alert(readFailure);
  }

  const Settings& settings = model_.settings();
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
  const auto counts = model_.settings().importDictionary(file, replacing);
  const Settings& settings = model_.settings();
  auto words = model_.recentlyUndone();
  std::erase_if(words, [&](const std::string& word) {
    const std::string key = TokenFilter::spellingKey(word);
    return settings.spellings()->contains(key) || settings.ignoredWords()->contains(key);
  });
  model_.setRecentlyUndone(std::move(words));
  alert(tr("Dictionary imported"),
        tr("Spellings: %1. Ignored words: %2.").arg(counts.spellings).arg(counts.ignoredWords));
}

}  // namespace dotaru
