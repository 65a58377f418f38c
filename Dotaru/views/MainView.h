#pragma once

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "Dotaru/app/AppModel.h"
#include "Dotaru/platform/Updater.h"
#include "Dotaru/views/Navigation.h"
#include "Dotaru/views/ViewServices.h"

namespace dotaru {

class OnOffHeader;

// The main window's content: the sidebar of sections with a way to quit, the on/off header, and
// the selected section, built anew each time it is selected. The window title is the section's
// title and the application's name. Closing the window (Escape, Ctrl+W) leaves Dotaru running;
// without a tray it says how to come back.
class MainView : public QWidget {
  Q_OBJECT

 public:
  static constexpr QSize minimumWindowSize{620, 440};
  static constexpr QSize idealWindowSize{720, 560};

  MainView(AppModel& model, Updater& updates, Navigation& navigation, const ViewServices& services,
           QWidget* parent = nullptr);

  QWidget* sectionView() const { return section_; }
  QListWidget* sidebar() const { return sidebar_; }
  OnOffHeader* header() const { return header_; }
  // How to get back to the window once closed, shown only while there is no tray.
  QLabel* noTrayHint() const { return noTrayHint_; }
  QPushButton* quitButton() const { return quitButton_; }
  // Ctrl+Q, as the tray's "Quit Dotaru".
  QAction* quitAction() const { return quitAction_; }
  // Ctrl+W; Escape closes too, when no control in the window uses it.
  QAction* closeAction() const { return closeAction_; }

  QSize sizeHint() const override { return idealWindowSize; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void showSection(Section section);
  QWidget* build(Section section);
  QWidget* sidebarColumn();
  void showTrayState();

  AppModel& model_;
  Updater& updates_;
  Navigation& navigation_;
  ViewServices services_;
  QListWidget* sidebar_;
  OnOffHeader* header_;
  QVBoxLayout* detail_;
  QWidget* section_ = nullptr;
  QLabel* noTrayHint_ = nullptr;
  QPushButton* quitButton_ = nullptr;
  QAction* quitAction_ = nullptr;
  QAction* closeAction_ = nullptr;
};

}  // namespace dotaru
