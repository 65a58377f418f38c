#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include "Dotaru/views/Translations.h"

// The views run on Qt's offscreen platform, in English as the application shows it (with its plural
// forms), whatever the machine's display and language.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QApplication app(argc, argv);
  dotaru::Translations::install(app, QLocale());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
