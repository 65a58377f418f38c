#pragma once

#include <memory>

#include <QObject>
#include <QTimer>

#include "Dotaru/app/AppModel.h"
#include "Dotaru/app/MainWindowOpener.h"
#include "Dotaru/platform/Updater.h"
#include "Dotaru/views/Navigation.h"
#include "Dotaru/views/ViewServices.h"

namespace dotaru {

class MainView;

// Owns the one main window: made on the first show(), hidden (not destroyed) when closed, its
// geometry kept in the settings store under "DotaruMainWindow".
class WindowManager : public QObject, public MainWindowOpener {
  Q_OBJECT

 public:
  static constexpr const char* geometryKey = "DotaruMainWindow";

  WindowManager(AppModel& model, Updater& updates, const ViewServices& services, QObject* parent = nullptr);
  ~WindowManager() override;

  void show(Section section) override;
  void showWindow() override { show(navigation_.section()); }

  Navigation& navigation() { return navigation_; }
  // The window, once made.
  MainView* window() const { return window_.get(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void create();
  void saveGeometry();

  AppModel& model_;
  Updater& updates_;
  ViewServices services_;
  Navigation navigation_;
  std::unique_ptr<MainView> window_;
  QTimer saveLater_;
};

}  // namespace dotaru
