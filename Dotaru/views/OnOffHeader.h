#pragma once

#include <vector>

#include <QLabel>
#include <QWidget>

#include "DotaruCore/ObserverList.h"
#include "DotaruCore/Settings.h"

namespace dotaru {

class GreenSwitch;

// The top of every section: the icon, "Dotaru", what it does now, and the master switch.
class OnOffHeader : public QWidget {
  Q_OBJECT

 public:
  explicit OnOffHeader(Settings& settings, QWidget* parent = nullptr);

  // The one-line summary for the settings as they are.
  static QString statusLine(const Settings& settings);

  QString statusText() const { return status_->text(); }
  GreenSwitch* masterSwitch() const { return switch_; }

 private:
  void refresh();

  Settings& settings_;
  QLabel* status_;
  GreenSwitch* switch_;
  std::vector<ObserverList::Subscription> subscriptions_;
};

}  // namespace dotaru
