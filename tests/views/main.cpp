#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

// The views run on Qt's offscreen platform, in English, whatever the machine's display and language.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
