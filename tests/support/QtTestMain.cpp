#include <gtest/gtest.h>

#include <QApplication>

// Tests of widgets and of Qt event loops: an application on the offscreen platform, no display needed.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
