#pragma once

#include <QListWidget>
#include <QVBoxLayout>
#include <QWidget>

#include "Dotaru/app/AppModel.h"
#include "Dotaru/platform/Updater.h"
#include "Dotaru/views/Navigation.h"
#include "Dotaru/views/ViewServices.h"

namespace dotaru {

class OnOffHeader;

// The main window's content: the sidebar of sections, the on/off header, and the selected
// section, built anew each time it is selected. The window title is the section's title.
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

  QSize sizeHint() const override { return idealWindowSize; }

 private:
  void showSection(Section section);
  QWidget* build(Section section);

  AppModel& model_;
  Updater& updates_;
  Navigation& navigation_;
  ViewServices services_;
  QListWidget* sidebar_;
  OnOffHeader* header_;
  QVBoxLayout* detail_;
  QWidget* section_ = nullptr;
};

}  // namespace dotaru
