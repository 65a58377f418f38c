#pragma once

#include <array>

#include <QCoreApplication>
#include <QString>

#include "Dotaru/app/Section.h"

namespace dotaru {

// What the sidebar and the window title show for each section, in sidebar order.
struct SectionInfo {
  Q_DECLARE_TR_FUNCTIONS(SectionInfo)

 public:
  static constexpr std::array<Section, 5> all = {Section::apps, Section::dictionary, Section::settings, Section::help,
                                                 Section::about};

  static QString title(Section section) {
    switch (section) {
      case Section::apps: return tr("Apps");
      case Section::dictionary: return tr("Dictionary");
      case Section::settings: return tr("Settings");
      case Section::help: return tr("Help");
      case Section::about: return tr("About");
    }
    return {};
  }

  // The main window's title while the section shows: the section, then the application.
  static QString windowTitle(Section section) { return tr("%1 — Dotaru").arg(title(section)); }

  // The drawn symbol's name.
  static QString symbol(Section section) {
    switch (section) {
      case Section::apps: return "apps";
      case Section::dictionary: return "dictionary";
      case Section::settings: return "settings";
      case Section::help: return "help";
      case Section::about: return "about";
    }
    return {};
  }
};

}  // namespace dotaru
