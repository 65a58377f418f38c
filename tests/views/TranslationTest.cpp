/*
 * Checks the Turkish and English texts at several levels: raw counts of markers in the .ts
 * sources, the choice of a language from a session's list, and the strings that come out once
 * translators are loaded. Translators go on the one application object that the tests share, so
 * each test that installs some takes them off again. A translator left behind would change the
 * texts that later tests read.
 */
#include <QApplication>
#include <QFile>
#include <QTranslator>

#include <gtest/gtest.h>

#include "Dotaru/views/OnOffHeader.h"
#include "Dotaru/views/SectionInfo.h"
#include "Dotaru/views/Translations.h"
#include "DotaruCore/MemoryStore.h"

namespace dotaru::test {
namespace {

TEST(TranslationTest, EveryTextHasATurkishTranslation) {
  QFile ts(DOTARU_VIEWS_TS);
  ASSERT_TRUE(ts.open(QIODevice::ReadOnly));
  const QByteArray contents = ts.readAll();
  // Keeps the two zero counts below from passing on an empty or wrong file. The tag is left open
  // so that messages with attributes count too.
  EXPECT_GT(contents.count("<message"), 100);
  EXPECT_EQ(contents.count("type=\"unfinished\""), 0);
  EXPECT_EQ(contents.count("type=\"vanished\""), 0);
}

// English carries only its plural forms, each with both.
TEST(TranslationTest, EnglishPluralsAreComplete) {
  QFile ts(DOTARU_VIEWS_PLURALS_TS);
  ASSERT_TRUE(ts.open(QIODevice::ReadOnly));
  const QByteArray contents = ts.readAll();
  EXPECT_GT(contents.count("<message numerus=\"yes\">"), 0);
  // Equal counts mean that no message lacks the numerus mark.
  EXPECT_EQ(contents.count("<message"), contents.count("<message numerus=\"yes\">"));
  // A total over the file: 3 messages need 6 forms.
  EXPECT_EQ(contents.count("<numerusform>"), 2 * contents.count("<message"));
  EXPECT_EQ(contents.count("type=\"unfinished\""), 0);
}

// Counted texts follow each language's plural rules: English says "1 app", Turkish "1 uygulama"
// and "2 uygulama" alike.
TEST(TranslationTest, CountedTextsTakeTheLanguagesPluralForms) {
  struct Case {
    const char* context;
    const char* source;
    int count;
    QString english;
    QString turkish;
  };
  // The counts 0 and 21 are here because languages differ on them: English takes the plural for
  // both, and Turkish has one form throughout.
  const Case cases[] = {
      {"dotaru::OnOffHeader", "On in %n apps.", 1, "On in 1 app.", "1 uygulamada açık."},
      {"dotaru::OnOffHeader", "On in %n apps.", 2, "On in 2 apps.", "2 uygulamada açık."},
      {"dotaru::DictionaryView", "%n spellings", 1, "1 spelling", "1 yazılış"},
      {"dotaru::DictionaryView", "%n spellings", 0, "0 spellings", "0 yazılış"},
      {"dotaru::DictionaryView", "%n ignored words", 1, "1 ignored word", "1 yok sayılan kelime"},
      {"dotaru::DictionaryView", "%n ignored words", 21, "21 ignored words", "21 yok sayılan kelime"},
  };
  QTranslator turkish;
  ASSERT_TRUE(turkish.load("dotaru_tr", ":/dotaru/translations"));
  for (const Case& c : cases) {
    // With no translator at all, Qt would only replace %n and give "On in 1 apps.", so this line
    // needs the English plural forms installed before the test starts.
    EXPECT_EQ(QCoreApplication::translate(c.context, c.source, nullptr, c.count), c.english);
    // Qt asks the translator installed last first, so Turkish answers until it is removed, and the
    // next round starts in English again.
    QCoreApplication::installTranslator(&turkish);
    EXPECT_EQ(QCoreApplication::translate(c.context, c.source, nullptr, c.count), c.turkish);
    QCoreApplication::removeTranslator(&turkish);
  }
}

// LANGUAGE=en or tr puts that language first for Dotaru alone; a language Dotaru does not speak
// is passed over.
TEST(TranslationTest, TheFirstSessionLanguageDotaruSpeaksWins) {
  // Each list is in order of preference. In the third, both German entries are skipped and "tr" is
  // the first match; a list with no match, or an empty one, gives "en".
  const std::pair<QStringList, QString> cases[] = {
      {{"tr-TR", "tr-Latn-TR", "tr"}, "tr"},
      {{"en", "en-Latn-US", "en-US"}, "en"},          // LANGUAGE=en in a Turkish session
      {{"de", "de-DE", "tr", "tr-TR"}, "tr"},         // LANGUAGE=de:tr
      {{"de-DE"}, "en"},
      {{"C"}, "en"},
      {{}, "en"},
  };
  for (const auto& [languages, expected] : cases)
    EXPECT_EQ(Translations::language(languages), expected) << languages.join(':').toStdString();
}

TEST(TranslationTest, InstallsTheChosenLanguage) {
  MemoryStore store;
  Settings settings(store);
  settings.setEnabled(true, "a", "A");
  const std::pair<QLocale, QString> cases[] = {
      {QLocale(QLocale::Turkish, QLocale::Turkey), "1 uygulamada açık."},
      {QLocale(QLocale::English, QLocale::UnitedKingdom), "On in 1 app."},
      {QLocale(QLocale::German, QLocale::Germany), "On in 1 app."},
  };
  for (const auto& [locale, expected] : cases) {
    const QList<QTranslator*> installed = Translations::install(*QCoreApplication::instance(), locale);
    EXPECT_FALSE(installed.isEmpty());
    EXPECT_EQ(OnOffHeader::statusLine(settings), expected) << locale.name().toStdString();
    // The returned translators are the caller's to remove and delete; otherwise those of one round
    // would still be installed in the next.
    for (QTranslator* translator : installed) {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
  }
}

TEST(TranslationTest, ShippedTranslationIsUsedForTurkish) {
  QTranslator translator;
  // Given a locale, Qt builds the file name from "dotaru", "_" and the locale's name, trying
  // shorter names until one exists, which leads to dotaru_tr.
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
  // The title is back in English at once, so it is looked up on each call and not kept from the
  // first.
  EXPECT_EQ(SectionInfo::title(Section::dictionary), "Dictionary");
}

}  // namespace
}  // namespace dotaru::test
