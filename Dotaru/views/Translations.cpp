/*
 * Chooses Turkish or English from the session's languages and installs the matching texts.
 * install() takes the choice from language() and builds the file names from it; a file that cannot
 * be loaded is left out of the result without an error.
 */
#include "Dotaru/views/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace dotaru::Translations {

QString language(const QStringList& uiLanguages) {
  // The order decides: "de-DE", "tr-TR", "en-US" skips German and gives "tr".
  for (const QString& name : uiLanguages) {
    const QLocale::Language spoken = QLocale(name).language();
    if (spoken == QLocale::Turkish) return "tr";
    if (spoken == QLocale::English) return "en";
  }
  return "en";
}

QList<QTranslator*> install(QCoreApplication& app, const QLocale& locale) {
  const QString chosen = language(locale.uiLanguages());
  QList<QTranslator*> installed;
  const auto add = [&](const QString& file, const QString& directory) {
    auto* translator = new QTranslator(&app);
    if (translator->load(file, directory) && app.installTranslator(translator)) installed << translator;
    else delete translator;
  };
  add("dotaru_" + chosen, ":/dotaru/translations");
  if (chosen == "tr") add("qtbase_tr", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  return installed;
}

}  // namespace dotaru::Translations
