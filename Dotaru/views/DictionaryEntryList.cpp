/*
 * Shows entries as rows of widgets and does the selection, keyboard handling and painting itself.
 * rows_ holds the rows in order, current_ is the row the keys act on, and anchor_ is the fixed end
 * of a Shift range; both are -1 when unset. Keys and clicks go through moveCurrent() and
 * setSelected(), which keep these in step. Removing is only asked for: removeRequested() carries
 * the keys, and rows change through setEntries() alone.
 */
#include "Dotaru/views/DictionaryEntryList.h"

#include <algorithm>

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include "Dotaru/views/ElidedLabel.h"
#include "Dotaru/views/ViewStyle.h"

namespace dotaru {

namespace {

// The rounded band behind a row, inset so the focus ring fits inside the list.
QRectF band(const QWidget* row) { return QRectF(row->geometry()).adjusted(1.5, 0.5, -1.5, -0.5); }

}  // namespace

DictionaryEntryList::DictionaryEntryList(const QString& accessibleName, QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this)) {
  setAccessibleName(accessibleName);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  setFocusPolicy(Qt::NoFocus);
}

void DictionaryEntryList::setEntries(const std::vector<Entry>& entries) {
  // Indices mean nothing once the rows are replaced, so the selection and the current row are
  // carried over by key. Both must be read before the old rows are cleared.
  const QStringList selected = selectedKeys();
  const int oldCurrent = current_;
  const QString current = current_ >= 0 && current_ < count() ? rows_[current_].key : QString();
  // A remove button pressed from the keyboard goes with its row: the next one takes the focus.
  int focusedRemove = -1;
  for (int i = 0; i < count(); ++i)
    if (rows_[i].remove->hasFocus()) focusedRemove = i;
  for (Row& row : rows_) delete row.widget;
  rows_.clear();
  current_ = -1;
  // The next Shift move takes its anchor from the current row.
  anchor_ = -1;
  for (const Entry& entry : entries) {
    rows_.push_back(makeRow(entry));
    Row& row = rows_.back();
    // Set directly, not through setSelected(), so carrying a selection over emits no
    // selectionChanged().
    row.selected = selected.contains(row.key);
    drawSelected(row);
    if (row.key == current) current_ = count() - 1;
    layout_->addWidget(row.widget);
  }
  // A list without rows is no Tab stop.
  setFocusPolicy(rows_.empty() ? Qt::NoFocus : Qt::StrongFocus);
  // When the current row is gone, its position is kept: with a, b, c and b current, removing b
  // makes c current; removing a current c makes b current, the last row left.
  if (current_ < 0 && oldCurrent >= 0 && !rows_.empty()) current_ = std::min(oldCurrent, count() - 1);
  update();
  emit tabStopsChanged();
  if (focusedRemove >= 0 && !rows_.empty()) rows_[std::min(focusedRemove, count() - 1)].remove->setFocus();
}

DictionaryEntryList::Row DictionaryEntryList::makeRow(const Entry& entry) {
  Row row;
  row.key = entry.first;
  row.widget = new QWidget(this);
  auto* layout = new QHBoxLayout(row.widget);
  layout->setContentsMargins(12, 2, 6, 2);
  layout->setSpacing(12);
  row.word = new ElidedLabel(entry.first);
  layout->addWidget(row.word, 1);
  // Without a second part there is no detail label, which is why drawSelected() tests for one.
  if (!entry.second.isEmpty()) {
    row.detail = new ElidedLabel(entry.second);
    row.detail->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(row.detail, 1);
  }
  row.remove = new QToolButton;
  row.remove->setIcon(ViewStyle::symbol("remove", ViewStyle::secondaryText(this)));
  row.remove->setIconSize(QSize(16, 16));
  row.remove->setAutoRaise(true);
  row.remove->setToolTip(tr("Remove"));
  row.remove->setAccessibleName(tr("Remove %1").arg(entry.first));
  row.remove->setFocusPolicy(Qt::StrongFocus);
  layout->addWidget(row.remove);
  row.widget->setAccessibleName(entry.second.isEmpty() ? entry.first : tr("%1: %2").arg(entry.first, entry.second));
  // Holds this row's key, so the button removes its own entry and leaves other selected rows
  // alone.
  connect(row.remove, &QToolButton::clicked, this, [this, key = entry.first] { emit removeRequested({key}); });
  return row;
}

QStringList DictionaryEntryList::keys() const {
  QStringList keys;
  for (const Row& row : rows_) keys << row.key;
  return keys;
}

QStringList DictionaryEntryList::selectedKeys() const {
  QStringList keys;
  for (const Row& row : rows_)
    if (row.selected) keys << row.key;
  return keys;
}

// The index must be valid, as at() throws otherwise. The signal goes out once per row that really
// changes: selectAll() on three rows with one already selected emits it twice.
void DictionaryEntryList::setSelected(int index, bool selected) {
  Row& row = rows_.at(index);
  if (row.selected == selected) return;
  row.selected = selected;
  drawSelected(row);
  update();
  emit selectionChanged();
}

void DictionaryEntryList::clearSelection() {
  for (int i = 0; i < count(); ++i) setSelected(i, false);
}

void DictionaryEntryList::selectAll() {
  for (int i = 0; i < count(); ++i) setSelected(i, true);
}

// The ends may come in either order, and rows outside them are deselected: from 4 to 2 leaves just
// 2, 3 and 4 selected.
void DictionaryEntryList::selectRange(int from, int to) {
  for (int i = 0; i < count(); ++i) setSelected(i, i >= std::min(from, to) && i <= std::max(from, to));
}

void DictionaryEntryList::drawSelected(Row& row) {
  // Selected rows take the palette's highlighted text; the style sheet holds against the
  // secondary colour the spelling otherwise has.
  const QString selectedText = QStringLiteral("color: palette(highlighted-text);");
  row.word->setStyleSheet(row.selected ? selectedText : QString());
  if (row.detail) {
    if (row.selected)
      row.detail->setStyleSheet(selectedText);
    else
      ViewStyle::makeSecondary(row.detail);
  }
  // The band is only painted, so screen readers learn of the selection from this description.
  row.widget->setAccessibleDescription(row.selected ? tr("Selected") : QString());
}

// An anchor already set is kept, so moving the current row alone does not shift the start of a
// Shift range. An index of -1 leaves no current row and emits nothing.
void DictionaryEntryList::setCurrent(int index) {
  current_ = index;
  if (index >= 0 && anchor_ < 0) anchor_ = index;
  update();
  if (index >= 0) emit currentRowChanged(rows_[index].widget);
}

// A row inside the selection keeps it, so "Remove" covers all selected rows; a row outside it
// becomes the only one selected.
QMenu* DictionaryEntryList::makeContextMenu(int index) {
  if (!isSelected(index)) {
    clearSelection();
    setSelected(index, true);
    anchor_ = index;
  }
  setCurrent(index);
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  connect(menu->addAction(tr("Remove")), &QAction::triggered, this, [this] {
    // Read when "Remove" is chosen, not when the menu opens, so it matches the selection at that
    // moment.
    const QStringList keys = selectedKeys();
    if (!keys.isEmpty()) emit removeRequested(keys);
  });
  return menu;
}

int DictionaryEntryList::rowAt(const QPoint& point) const {
  for (int i = 0; i < count(); ++i)
    if (rows_[i].widget->geometry().contains(point)) return i;
  return -1;
}

void DictionaryEntryList::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The bands take the palette's inactive highlight while the list lacks the focus.
  const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
  for (const Row& row : rows_) {
    if (!row.selected) continue;
    QPainterPath path;
    path.addRoundedRect(band(row.widget), 5, 5);
    painter.fillPath(path, palette().color(group, QPalette::Highlight));
  }
  if (hasFocus() && current_ >= 0 && current_ < count()) {
    // The focus ring: the current row, framed in the highlight colour.
    painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    // The pen is 2 wide and reaches 1 to each side of its path. The path lies 2 inside the row at
    // left and right and 1 at top and bottom, so the ring stays within the row.
    painter.drawRoundedRect(band(rows_[current_].widget).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
  }
}

// Shift selects from the anchor to the new row, Control moves the current row alone, and otherwise
// the new row becomes both selection and anchor. With the anchor at 2, Shift and Down select 2 and
// 3; Shift and Up twice more then select 1 and 2.
void DictionaryEntryList::moveCurrent(int index, Qt::KeyboardModifiers modifiers) {
  if (rows_.empty()) return;
  // Catches steps past either end, such as Up on the first row. It needs the return above, as an
  // empty list would give it an upper bound of -1.
  index = std::clamp(index, 0, count() - 1);
  if (modifiers & Qt::ShiftModifier) {
    if (anchor_ < 0) anchor_ = std::max(current_, 0);
    selectRange(anchor_, index);
  } else if (!(modifiers & Qt::ControlModifier)) {
    selectRange(index, index);
    anchor_ = index;
  }
  setCurrent(index);
}

void DictionaryEntryList::keyPressEvent(QKeyEvent* event) {
  const auto modifiers = event->modifiers();
  if (event->matches(QKeySequence::SelectAll)) return selectAll();
  switch (event->key()) {
    case Qt::Key_Up: return moveCurrent(current_ - 1, modifiers);
    case Qt::Key_Down: return moveCurrent(current_ < 0 ? 0 : current_ + 1, modifiers);
    case Qt::Key_Home: return moveCurrent(0, modifiers);
    case Qt::Key_End: return moveCurrent(count() - 1, modifiers);
    case Qt::Key_Space:
      // Together with Control and the arrows, this selects rows that are not next to each other.
      if (current_ >= 0) setSelected(current_, !isSelected(current_));
      return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace: {
      const QStringList keys = selectedKeys();
      if (!keys.isEmpty()) emit removeRequested(keys);
      return;
    }
    default: QWidget::keyPressEvent(event);
  }
}

void DictionaryEntryList::mousePressEvent(QMouseEvent* event) {
  const int index = rowAt(event->position().toPoint());
  if (index < 0) return QWidget::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);
  // Other buttons only bring the focus; the selection for a right click is settled in
  // makeContextMenu().
  if (event->button() != Qt::LeftButton) return;
  const auto modifiers = event->modifiers();
  if (modifiers & Qt::ShiftModifier) {
    moveCurrent(index, Qt::ShiftModifier);
  } else if (modifiers & Qt::ControlModifier) {
    setSelected(index, !isSelected(index));
    anchor_ = index;
    setCurrent(index);
  } else {
    moveCurrent(index, Qt::NoModifier);
  }
}

void DictionaryEntryList::contextMenuEvent(QContextMenuEvent* event) {
  const int index = rowAt(event->pos());
  if (index < 0) return;
  // popup() returns at once, and the menu frees itself on closing.
  makeContextMenu(index)->popup(event->globalPos());
}

void DictionaryEntryList::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // Gives the focus ring a row to frame. Set directly, so it selects nothing and emits no
  // currentRowChanged().
  if (current_ < 0 && !rows_.empty()) current_ = 0;
  update();
}

void DictionaryEntryList::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // Repaints to take the ring away and dim the bands.
  update();
}

}  // namespace dotaru
