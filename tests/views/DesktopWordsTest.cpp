#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTranslator>

#include "Dotaru/views/AcknowledgementsDialog.h"
#include "Dotaru/views/MainView.h"
#include "ViewFixture.h"

namespace dotaru::test {
namespace {

// Names of the other desktop's things, in English and in Turkish. Every text speaks of this one.
const QRegularExpression otherDesktop(
    R"(\bMac|macOS|menu bar|System Settings|System Preferences|Input Monitoring|Spotlight|Raycast|Alfred|Finder|)"
    R"(Keychain|Login Items|\bApple\b|App Store|WhatsApp|Menü çubu|Sistem Ayarları|Girdi İzleme|Giriş İzleme)",
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);

QString plain(const QString& text) { return QString(text).remove(QRegularExpression("<[^>]*>")); }

// Every text a widget tree shows or names to a screen reader.
QStringList textsOf(const QWidget& root) {
  QList<const QWidget*> widgets{&root};
  for (const QWidget* child : root.findChildren<QWidget*>()) widgets << child;
  QStringList texts;
  for (const QWidget* widget : widgets) {
    texts << widget->accessibleName() << widget->accessibleDescription() << widget->toolTip() << widget->windowTitle();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) texts << plain(label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) texts << button->text();
    if (const auto* field = qobject_cast<const QLineEdit*>(widget)) texts << field->placeholderText();
    if (const auto* list = qobject_cast<const QListWidget*>(widget))
      for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  }
  texts.removeAll(QString());
  return texts;
}

class DesktopWordsTest : public ViewFixture {
 protected:
  // The texts of every section and of the acknowledgements, in the language installed now.
  QStringList everySection() {
    QStringList texts;
    Navigation navigation;
    MainView window(model, updates, navigation, services);
    for (const Section section : {Section::apps, Section::dictionary, Section::settings, Section::help, Section::about}) {
      navigation.setSection(section);
      texts << textsOf(window);
    }
    texts << textsOf(AcknowledgementsDialog());
    return texts;
  }

  static QStringList spoken(const QStringList& texts) {
    QStringList found;
    for (const QString& text : texts)
      if (text.contains(otherDesktop)) found << text;
    return found;
  }

  FakeInputSources sources;
};

TEST_F(DesktopWordsTest, NoSectionSpeaksOfAnotherDesktopInEitherLanguage) {
  // A session with the most to say: no way to see keys yet, accessibility off, a problem to show.
  services.session = {SessionKind::Display::wayland, SessionKind::Desktop::gnome};
  services.inputSources = &sources;
  services.liveCorrectionProblem = "Live correction needs an X11 session.";
  model.setRecentlyUndone({"sinif"});

  const QStringList english = everySection();
  EXPECT_TRUE(english.contains("How Dotaru sees keys"));  // the texts are really read
  EXPECT_EQ(spoken(english).join('\n').toStdString(), "");

  QTranslator turkish;
  ASSERT_TRUE(turkish.load("dotaru_tr", ":/dotaru/translations"));
  QCoreApplication::installTranslator(&turkish);
  const QStringList translated = everySection();
  QCoreApplication::removeTranslator(&turkish);
  EXPECT_TRUE(translated.contains("Ayarlar"));
  EXPECT_EQ(spoken(translated).join('\n').toStdString(), "");
}

// Also the texts no state above shows: every source and translation in the catalogue.
TEST_F(DesktopWordsTest, NoTranslatedTextSpeaksOfAnotherDesktop) {
  for (const QString path : {DOTARU_VIEWS_TS, DOTARU_VIEWS_PLURALS_TS}) {
    QFile ts(path);
    ASSERT_TRUE(ts.open(QIODevice::ReadOnly)) << path.toStdString();
    QStringList found;
    for (const QString& line : QString::fromUtf8(ts.readAll()).split('\n'))
      if (line.contains(otherDesktop)) found << line.trimmed();
    EXPECT_EQ(found.join('\n').toStdString(), "") << path.toStdString();
  }
}

}  // namespace
}  // namespace dotaru::test
