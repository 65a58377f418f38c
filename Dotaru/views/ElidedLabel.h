#pragma once

#include <QLabel>

namespace dotaru {

// One line of plain text that shortens itself with "…" when it does not fit, and then shows the
// whole text as its tooltip. A screen reader always gets the whole text.
class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

  const QString& fullText() const { return fullText_; }
  void setFullText(const QString& text);
  bool isElided() const { return text() != fullText_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void elide();

  QString fullText_;
};

}  // namespace dotaru
