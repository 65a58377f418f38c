#pragma once

#include <QLabel>
#include <QWidget>

#include "DotaruCore/AppRow.h"

namespace dotaru {

class GreenSwitch;

// One application in the Apps list: icon, name, "Not installed" when it is gone, and its switch.
class AppRowView : public QWidget {
  Q_OBJECT

 public:
  explicit AppRowView(const AppRow& row, QWidget* parent = nullptr);

  void setRow(const AppRow& row);
  const AppRow& row() const { return row_; }
  GreenSwitch* enabledSwitch() const { return switch_; }

 signals:
  void switched(const AppRow& row, bool on);

 private:
  AppRow row_;
  QLabel* icon_;
  QLabel* name_;
  QLabel* missing_;
  GreenSwitch* switch_;
  bool drawn_ = false;
};

}  // namespace dotaru
