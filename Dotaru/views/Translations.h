#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;
class QTranslator;

namespace dotaru {

// Dotaru speaks English and Turkish. The English texts are a translation too: it carries their
// plural forms ("1 app", "2 apps"), which the source texts cannot.
namespace Translations {

// "tr" or "en": the first of the session's languages that Dotaru speaks, English when none is.
// LANGUAGE=tr or LANGUAGE=en puts one first for Dotaru alone.
QString language(const QStringList& uiLanguages);

// Installs Dotaru's texts in the locale's language, and in Turkish Qt's own (file dialogs,
// standard buttons) too. Returns the translators installed, owned by app.
QList<QTranslator*> install(QCoreApplication& app, const QLocale& locale = QLocale());

}  // namespace Translations
}  // namespace dotaru
