#pragma once

#include <functional>

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace dotaru {

// One permission in Settings: its name, what it is for, and a badge that says whether it works;
// a button acts while it is missing.
class PermissionRow : public QWidget {
  Q_OBJECT

 public:
  struct Texts {
    QString allowed;
    QString missing;
    QString button;
    QString buttonName;  // what screen readers say for the button
  };
  PermissionRow(const QString& title, const QString& detail, Texts texts, std::function<void()> act,
                QWidget* parent = nullptr);

  void setAllowed(bool allowed);
  bool isAllowed() const { return allowed_; }
  QString badgeText() const { return badge_->text(); }
  QPushButton* openButton() const { return open_; }

 private:
  Texts texts_;
  QLabel* badge_;
  QPushButton* open_;
  bool allowed_ = false;
};

}  // namespace dotaru
