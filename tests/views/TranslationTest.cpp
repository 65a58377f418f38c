#include <QApplication>
#include <QFile>
#include <QTranslator>

#include <gtest/gtest.h>

#include "Dotaru/views/OnOffHeader.h"
#include "Dotaru/views/SectionInfo.h"
#include "DotaruCore/MemoryStore.h"

namespace dotaru::test {
namespace {

TEST(TranslationTest, EveryTextHasATurkishTranslation) {
  QFile ts(DOTARU_VIEWS_TS);
  ASSERT_TRUE(ts.open(QIODevice::ReadOnly));
  const QByteArray contents = ts.readAll();
  EXPECT_GT(contents.count("<message"), 100);
  EXPECT_EQ(contents.count("type=\"unfinished\""), 0);
  EXPECT_EQ(contents.count("type=\"vanished\""), 0);
}

TEST(TranslationTest, ShippedTranslationIsUsedForTurkish) {
  QTranslator translator;
  ASSERT_TRUE(translator.load(QLocale(QLocale::Turkish), "dotaru", "_", ":/dotaru/translations"));
  QCoreApplication::installTranslator(&translator);
  MemoryStore store;
  Settings settings(store);
  settings.setEnabled(true, "a", "A");
  settings.setEnabled(true, "b", "B");
  EXPECT_EQ(SectionInfo::title(Section::dictionary), "Sözlük");
  EXPECT_EQ(SectionInfo::windowTitle(Section::dictionary), "Sözlük — Dotaru");
  EXPECT_EQ(OnOffHeader::statusLine(settings), "2 uygulamada açık.");
  QCoreApplication::removeTranslator(&translator);
  EXPECT_EQ(SectionInfo::title(Section::dictionary), "Dictionary");
}

}  // namespace
}  // namespace dotaru::test
