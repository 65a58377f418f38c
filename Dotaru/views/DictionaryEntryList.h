#pragma once

#include <utility>
#include <vector>

#include <QStringList>
#include <QWidget>

class QMenu;
class QToolButton;
class QVBoxLayout;

namespace dotaru {

class ElidedLabel;

// The rows of one dictionary list (spellings or ignored words): each row a word, maybe its
// spelling, and a remove button. One Tab stop for the list itself, where the arrows move, Shift
// and Ctrl extend the selection, Ctrl+A selects every row and Delete or Backspace asks to remove
// the selection; then one Tab stop per remove button. Removing is the owner's business.
class DictionaryEntryList : public QWidget {
  Q_OBJECT

 public:
  // A row: the key it stands for and the text shown beside it (may be empty).
  using Entry = std::pair<QString, QString>;

  explicit DictionaryEntryList(const QString& accessibleName, QWidget* parent = nullptr);

  // Replaces the rows; the selection keeps the keys that are still there.
  void setEntries(const std::vector<Entry>& entries);

  int count() const { return static_cast<int>(rows_.size()); }
  QStringList keys() const;
  QWidget* row(int index) const { return rows_.at(index).widget; }
  ElidedLabel* wordLabel(int index) const { return rows_.at(index).word; }
  ElidedLabel* detailLabel(int index) const { return rows_.at(index).detail; }
  QToolButton* removeButton(int index) const { return rows_.at(index).remove; }
  int currentRow() const { return current_; }

  QStringList selectedKeys() const;
  bool isSelected(int index) const { return rows_.at(index).selected; }
  void setSelected(int index, bool selected);
  void clearSelection();
  void selectAll();

  // The context menu of a row ("Remove"), not yet shown. A row outside the selection becomes
  // the selection first, so the menu acts on what is drawn as selected.
  QMenu* makeContextMenu(int index);

 signals:
  void removeRequested(const QStringList& keys);
  void selectionChanged();
  // The row the keyboard is on, so the owner can scroll it into view.
  void currentRowChanged(QWidget* row);
  // The widgets a Tab visits changed: the owner orders them again.
  void tabStopsChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  struct Row {
    QString key;
    QWidget* widget = nullptr;
    ElidedLabel* word = nullptr;
    ElidedLabel* detail = nullptr;
    QToolButton* remove = nullptr;
    bool selected = false;
  };

  Row makeRow(const Entry& entry);
  int rowAt(const QPoint& point) const;
  void moveCurrent(int index, Qt::KeyboardModifiers modifiers);
  void selectRange(int from, int to);
  void drawSelected(Row& row);
  void setCurrent(int index);

  QVBoxLayout* layout_;
  std::vector<Row> rows_;
  int current_ = -1;
  int anchor_ = -1;
};

}  // namespace dotaru
