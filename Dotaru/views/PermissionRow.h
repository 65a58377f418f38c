#pragma once

#include <functional>

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace dotaru {

// One permission in Settings: its name, what it is for, and a badge that says whether it works;
// a button opens the desktop's settings while it is missing.
class PermissionRow : public QWidget {
  Q_OBJECT

 public:
  PermissionRow(const QString& title, const QString& detail, std::function<void()> open, QWidget* parent = nullptr);

  void setAllowed(bool allowed);
  bool isAllowed() const { return allowed_; }
  QString badgeText() const { return badge_->text(); }
  QPushButton* openButton() const { return open_; }

 private:
  QLabel* badge_;
  QPushButton* open_;
  bool allowed_ = false;
};

}  // namespace dotaru
