#pragma once

#include <QVBoxLayout>
#include <QWidget>

#include "Dotaru/app/GlobalShortcuts.h"

namespace dotaru {

// The Help section: one page in the product's own words, with the current shortcuts in its texts.
class HelpView : public QWidget {
  Q_OBJECT

 public:
  explicit HelpView(const GlobalShortcuts& shortcuts, QWidget* parent = nullptr);

  // Every text of the page, top to bottom, as shown (without the code styling).
  QStringList texts() const { return texts_; }

  // A text with `code` parts, as rich text.
  static QString richText(const QString& text);

 private:
  QString shortcut(const std::string& name) const;
  QVBoxLayout* section(const QString& title, const QString& symbol);
  void text(QVBoxLayout* section, const QString& text, bool note = false);
  void list(QVBoxLayout* section, const QStringList& rows, bool numbered);
  void subheading(QVBoxLayout* section, const QString& title);

  const GlobalShortcuts& shortcuts_;
  QVBoxLayout* page_;
  QStringList texts_;
};

}  // namespace dotaru
