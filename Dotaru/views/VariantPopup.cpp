/*
 * Offers a word's spellings in a pop-up list and reports one choice, or none, through a callback.
 * The constructor turns each variant into a row whose rich text marks the changed characters, and
 * the delegate paints that text beside the row's number. Clicks, picking keys, closing and
 * destruction lead to finish(), which empties done_ on its first run, so the callback runs at most
 * once however many of these follow each other.
 */
#include "Dotaru/views/VariantPopup.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QVBoxLayout>

#include "DotaruCore/SpellingVariants.h"
#include "DotaruCore/Text.h"

namespace dotaru {

namespace {

constexpr int styledRole = Qt::UserRole;

// Draws a row's number and its styled title.
class VariantDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    // With the text cleared, the style draws just the background and selection; otherwise the
    // plain title would show under the rich one.
    plain.text.clear();
    plain.widget->style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);

    const bool selected = option.state & QStyle::State_Selected;
    const QColor color = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    QTextDocument document;
    document.setDefaultFont(option.font);
    document.setDocumentMargin(0);
    // The colour goes into the HTML because the document does not take it from the item's palette,
    // and a selected row needs the highlighted text colour.
    document.setHtml(QString("<span style=\"color:%1\">%2</span>").arg(color.name(), index.data(styledRole).toString()));
    painter->save();
    const QRect text = option.rect.adjusted(12, 0, -12, 0);
    painter->translate(text.left(), text.top() + (text.height() - document.size().height()) / 2);
    document.drawContents(painter);
    painter->restore();

    QColor digit = color;
    digit.setAlphaF(0.55);
    painter->save();
    painter->setPen(digit);
    painter->drawText(text, Qt::AlignRight | Qt::AlignVCenter, QString::number(index.row() + 1));
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The base hint measures the plain text. The extra 48 pixels hold the 12-pixel margins on both
    // sides and leave 24 for the number and wider bold letters.
    return {std::max(size.width() + 48, 160), std::max(size.height() + 8, 26)};
  }
};

}  // namespace

VariantPopup::VariantPopup(const std::vector<std::string>& variants, const std::string& word, Done done)
    : QWidget(nullptr, Qt::Popup), variants_(variants), done_(std::move(done)), list_(new QListWidget) {
  setAttribute(Qt::WA_DeleteOnClose);
  setAccessibleName(tr("Other spellings of %1").arg(QString::fromStdString(word)));
  list_->setItemDelegate(new VariantDelegate(list_));
  list_->setFrameShape(QFrame::NoFrame);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setAccessibleName(accessibleName());
  for (const std::string& variant : variants_) {
    auto* item = new QListWidgetItem(QString::fromStdString(variant), list_);
    item->setData(styledRole, styledTitle(variant, word));
  }
  // Return then picks the first spelling at once. With no variants the current row stays -1, which
  // finish() treats as a dismissal.
  list_->setCurrentRow(0);
  // Without mouse tracking, itemEntered would come only while a button is held, and the highlight
  // would not follow the pointer.
  list_->setMouseTracking(true);
  connect(list_, &QListWidget::itemEntered, list_, [this](QListWidgetItem* item) { list_->setCurrentItem(item); });
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { finish(list_->row(item)); });
  // Some styles activate an item on a single click, so both signals can arrive for one click; the
  // second finish() finds done_ empty and returns.
  connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { finish(list_->row(item)); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(list_);
  int height = 0;
  for (int i = 0; i < list_->count(); ++i) height += list_->sizeHintForRow(i);
  // The scroll bars are off, so the list must be as tall as its rows together or the last ones
  // could not be seen.
  list_->setFixedSize(std::max(list_->sizeHintForColumn(0), 160), height);
  setFocusProxy(list_);
  // The list would take digits as a type-ahead search; here they pick their row.
  list_->installEventFilter(this);
}

VariantPopup::~VariantPopup() { finish(-1); }

QString VariantPopup::styledTitle(const std::string& variant, const std::string& word) {
  const auto changed = SpellingVariants::changedOffsets(word, variant);
  const std::set<std::size_t> bold(changed.begin(), changed.end());
  QString html;
  std::size_t offset = 0;
  // The offset counts characters, not bytes: if only offset 1 changed, "aşk" gets a bold "ş",
  // though that letter takes two bytes. Each character is escaped on its own so that "&" or "<"
  // shows as itself.
  for (const std::string& character : text::characters(variant)) {
    const QString escaped = QString::fromStdString(character).toHtmlEscaped();
    html += bold.contains(offset++) ? "<b>" + escaped + "</b>" : escaped;
  }
  return html;
}

void VariantPopup::finish(int row) {
  if (!done_) return;
  // Taken out before close(), because closeEvent() calls finish(-1) again; with done_ still set, a
  // pick would be reported as a dismissal first.
  Done done = std::move(done_);
  done_ = nullptr;
  std::optional<std::string> picked;
  if (row >= 0 && row < static_cast<int>(variants_.size())) picked = variants_[static_cast<std::size_t>(row)];
  close();
  // The pick is typed into the application next: the pop-up's keyboard grab must be gone by then,
  // or the window system hands the typed keys to the closing pop-up.
  if (picked) QGuiApplication::sync();
  done(std::move(picked));
}

bool VariantPopup::pickedByKey(const QKeyEvent& event) {
  const int key = event.key();
  // With three rows, 3 gives row 2 and picks it, while 4 fails the count check and is left to the
  // list.
  if (key >= Qt::Key_1 && key <= Qt::Key_9 && key - Qt::Key_1 < list_->count()) {
    finish(key - Qt::Key_1);
  } else if (key == Qt::Key_Escape) {
    finish(-1);
  } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    finish(list_->currentRow());
  } else {
    return false;
  }
  return true;
}

void VariantPopup::keyPressEvent(QKeyEvent* event) {
  if (!pickedByKey(*event)) QWidget::keyPressEvent(event);
}

bool VariantPopup::eventFilter(QObject* watched, QEvent* event) {
  // Returning true keeps a picking key from the list; false lets the arrow keys through to move
  // the current row.
  if (watched == list_ && event->type() == QEvent::KeyPress) return pickedByKey(*static_cast<QKeyEvent*>(event));
  return QWidget::eventFilter(watched, event);
}

void VariantPopup::closeEvent(QCloseEvent* event) {
  finish(-1);  // a click outside closes the pop-up: nothing picked
  QWidget::closeEvent(event);
}

}  // namespace dotaru
