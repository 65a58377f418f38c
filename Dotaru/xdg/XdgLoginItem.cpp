/*
 * Turns opening at login on and off by writing a desktop entry, and derives the status from what
 * is on disk. setOpenAtLogin() clears the old message, writes or removes the entry, and refreshes
 * even after a failure, so status_ follows the disk and not the request. serviceStatus() reads the
 * user's entry, or the first system entry that exists when the user has none, and compares its
 * program with executable_.
 */
#include "Dotaru/xdg/XdgLoginItem.h"

#include <filesystem>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "Dotaru/xdg/DesktopEntry.h"

namespace dotaru {
namespace {

QString env(const char* name) { return qEnvironmentVariable(name); }

QString runningExecutable() {
  std::error_code error;
  // If the link cannot be read the path is empty, and registerEntry() then refuses to write an
  // entry.
  std::string path = std::filesystem::read_symlink("/proc/self/exe", error).string();
  // After an upgrade replaced the file, the link reads "/usr/bin/dotaru (deleted)".
  if (path.ends_with(" (deleted)")) path.resize(path.size() - 10);
  return QString::fromStdString(path);
}

// The autostart entries of the system, which the user's own entry overrides.
QStringList systemEntryPaths() {
  QString dirs = env("XDG_CONFIG_DIRS");
  if (dirs.isEmpty()) dirs = "/etc/xdg";
  QStringList paths;
  // The order is kept, since serviceStatus() takes the first of these that exists.
  for (const QString& dir : dirs.split(':', Qt::SkipEmptyParts))
    if (dir.startsWith('/')) paths.append(dir + "/autostart/dotaru.desktop");
  return paths;
}

// One Exec argument, quoted as the Exec rules want, then escaped as a string value.
QString execArgument(QString argument) {
  // A single percent sign would start a field code in Exec; serviceStatus() undoes the doubling.
  argument.replace('%', "%%");
  static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`=");
  const bool quote = std::any_of(argument.begin(), argument.end(), [](QChar c) { return reserved.contains(c); });
  if (quote) {
    QString quoted;
    for (QChar c : argument) {
      if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
      quoted += c;
    }
    argument = '"' + quoted + '"';
  }
  // The second layer of escaping comes last and also doubles the backslashes added by quoting: a $
  // in the path becomes \$ inside the quotes and \\$ in the file.
  return argument.replace('\\', "\\\\");
}

// Resolves links, so that a link to the executable and the executable itself compare equal. A path
// that does not exist resolves to nothing and is kept as written; otherwise two different missing
// programs would both be empty and look the same.
QString canonical(const QString& path) {
  const QString resolved = QFileInfo(path).canonicalFilePath();
  return resolved.isEmpty() ? path : resolved;
}

}  // namespace

XdgLoginItem::XdgLoginItem(QObject* parent) : XdgLoginItem(defaultEntryPath(), runningExecutable(), parent) {}

XdgLoginItem::XdgLoginItem(QString entryPath, QString executable, QObject* parent)
    : LoginItem(parent), entryPath_(std::move(entryPath)), executable_(std::move(executable)) {}

QString XdgLoginItem::defaultEntryPath() {
  QString config = env("XDG_CONFIG_HOME");
  if (!config.startsWith('/')) config = QDir::homePath() + "/.config";
  return config + "/autostart/dotaru.desktop";
}

void XdgLoginItem::setStatus(Status status) {
  if (status_ == status) return;
  status_ = status;
  emit statusChanged();
}

LoginItem::Status XdgLoginItem::serviceStatus() const {
  QString path = entryPath_;
  // A user's entry is judged alone, even when it is hidden; system entries count only without one.
  if (!QFileInfo::exists(path)) {
    const QStringList system = systemEntryPaths();
    const auto found = std::find_if(system.begin(), system.end(), [](const QString& p) { return QFileInfo::exists(p); });
    if (found == system.end()) return Status::notRegistered;
    path = *found;
  }
  const auto entry = DesktopEntry::read(path.toStdString());
  // An entry that exists but cannot be read is reported like one that is switched off.
  if (!entry || entry->hidden() || entry->raw("X-GNOME-Autostart-enabled") == "false") return Status::requiresApproval;
  const auto arguments = entry->execArguments();
  if (arguments.empty()) return Status::requiresApproval;
  // Turns /opt/50%%/dotaru back into /opt/50%/dotaru before the comparison.
  const QString program = QString::fromStdString(arguments.front()).replace("%%", "%");
  if (canonical(program) != canonical(executable_))
    return Status::requiresApproval;
  return Status::enabled;
}

void XdgLoginItem::refresh() { setStatus(serviceStatus()); }

void XdgLoginItem::setOpenAtLogin(bool on) {
  // Clearing first leaves no old message after a success, and makes a repeated failure signal
  // again although its text is the same.
  setErrorMessage(std::nullopt);
  if (!(on ? registerEntry() : unregisterEntry()))
    setErrorMessage(on ? tr("Could not turn on Open at Login.") : tr("Could not turn off Open at Login."));
  refresh();
}

void XdgLoginItem::setErrorMessage(std::optional<QString> message) {
  if (errorMessage_ == message) return;
  errorMessage_ = std::move(message);
  emit errorMessageChanged();
}

bool XdgLoginItem::registerEntry() const {
  // An empty executable would give an entry with nothing to start, so it fails before any folder
  // is made.
  if (executable_.isEmpty() || !QDir().mkpath(QFileInfo(entryPath_).absolutePath())) return false;
  QSaveFile file(entryPath_);  // a temporary file renamed over the entry: never half written
  if (!file.open(QIODevice::WriteOnly)) return false;
  // Named and described as the menu entry names and describes Dotaru, with its installed icon.
  const QString text = QStringLiteral(
                           "[Desktop Entry]\n"
                           "Type=Application\n"
                           "Name=Dotaru\n"
                           "Comment=Type Turkish on a keyboard without Turkish letters\n"
                           "Comment[tr]=Türkçe harfleri olmayan bir klavyeyle Türkçe yazın\n"
                           "Exec=%1\n"
                           "Icon=%2\n"
                           "Terminal=false\n"
                           "X-GNOME-Autostart-enabled=true\n")
                           .arg(execArgument(executable_), QStringLiteral(DOTARU_APP_ID));
  file.write(text.toUtf8());
  // commit() also fails if an earlier write did, so the result of write() is not needed; on
  // failure the previous entry stays in place.
  return file.commit();
}

bool XdgLoginItem::unregisterEntry() const {
  const QStringList system = systemEntryPaths();
  const bool systemWide = std::any_of(system.begin(), system.end(), [](const QString& p) { return QFileInfo::exists(p); });
  if (systemWide) {
    // Removing our file would let the system's entry start Dotaru: hide it instead.
    if (!QDir().mkpath(QFileInfo(entryPath_).absolutePath())) return false;
    QSaveFile file(entryPath_);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // serviceStatus() reads this entry as requiresApproval, not notRegistered, because the file
    // exists and is hidden.
    file.write("[Desktop Entry]\nType=Application\nName=Dotaru\nHidden=true\n");
    return file.commit();
  }
  // An entry that is already gone counts as success, so turning off twice gives no error.
  return !QFileInfo::exists(entryPath_) || QFile::remove(entryPath_);
}

}  // namespace dotaru
