#pragma once

#include <QObject>

#include "Dotaru/app/Section.h"

namespace dotaru {

// The section the main window shows: written by the sidebar and by requests from outside.
class Navigation : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  Section section() const { return section_; }
  // Tells sectionChanged only when the section changes.
  void setSection(Section section) {
    if (section == section_) return;
    section_ = section;
    emit sectionChanged(section);
  }

 signals:
  void sectionChanged(Section section);

 private:
  Section section_ = Section::apps;
};

}  // namespace dotaru
