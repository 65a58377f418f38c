/*
 * Turns the path of a desktop entry into an icon: iconKey() scans the file, and forDesktopEntry()
 * takes the value as a file or a theme name. Results, generic ones included, are cached by path,
 * so later edits to an entry go unseen.
 */
#include "Dotaru/views/AppIcons.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>

#include "Dotaru/views/ViewStyle.h"

namespace dotaru::AppIcons {

namespace {

QString iconKey(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  QTextStream in(&file);
  bool inEntry = false;
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.startsWith('[')) {
      // The next group header ends the entry, so an Icon line of a later group is not taken.
      if (inEntry) break;
      inEntry = line == "[Desktop Entry]";
    } else if (inEntry && line.startsWith("Icon") && line.section('=', 0, 0).trimmed() == "Icon") {
      return line.section('=', 1).trimmed();
    }
  }
  return {};
}

}  // namespace

QIcon generic() {
  static const QIcon icon = ViewStyle::symbol("app-generic", QColor(0x70, 0x70, 0x70));
  return icon;
}

QIcon forDesktopEntry(const QString& path) {
  static QHash<QString, QIcon> cache;
  if (auto found = cache.constFind(path); found != cache.constEnd()) return *found;
  const QString key = iconKey(path);
  QIcon icon;
  if (QFileInfo(key).isAbsolute()) {
    icon = QIcon(key);
  } else if (!key.isEmpty()) {
    icon = QIcon::fromTheme(key);
  }
  if (icon.isNull() || icon.pixmap(24, 24).isNull()) icon = generic();
  cache.insert(path, icon);
  return icon;
}

}  // namespace dotaru::AppIcons
