#pragma once

#include <optional>

#include <QObject>
#include <QString>

namespace dotaru {

// Open at login, through an XDG autostart entry ($XDG_CONFIG_HOME/autostart/dotaru.desktop)
// that starts this executable. status and errorMessage signal only when they change.
class LoginItem : public QObject {
  Q_OBJECT

 public:
  enum class Status {
    notRegistered,     // no entry
    enabled,           // an entry that starts this Dotaru
    requiresApproval,  // an entry that is switched off (Hidden=true) or starts another program
  };
  Q_ENUM(Status)

  // The user's autostart entry, starting the running executable.
  explicit LoginItem(QObject* parent = nullptr);
  // Any entry path and executable (tests).
  LoginItem(QString entryPath, QString executable, QObject* parent = nullptr);

  Status status() const { return status_; }
  // Written from outside too: the Settings section stores serviceStatus() on every refresh.
  void setStatus(Status status);
  // What the autostart entry on disk says now.
  Status serviceStatus() const;
  // setStatus(serviceStatus()).
  void refresh();

  // The message of the last failed change, or nothing.
  const std::optional<QString>& errorMessage() const { return errorMessage_; }

  // Writes or removes the entry; on failure errorMessage says so. status follows the disk.
  void setOpenAtLogin(bool on);

  const QString& entryPath() const { return entryPath_; }

  static QString defaultEntryPath();

 signals:
  void statusChanged();
  void errorMessageChanged();

 private:
  bool registerEntry() const;
  bool unregisterEntry() const;
  void setErrorMessage(std::optional<QString> message);

  QString entryPath_;
  QString executable_;
  Status status_ = Status::notRegistered;
  std::optional<QString> errorMessage_;
};

}  // namespace dotaru
