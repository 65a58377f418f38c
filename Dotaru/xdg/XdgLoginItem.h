#pragma once

#include <optional>

#include <QString>

#include "Dotaru/platform/LoginItem.h"

namespace dotaru {

// Open at login, through an XDG autostart entry ($XDG_CONFIG_HOME/autostart/dotaru.desktop)
// that starts this executable. requiresApproval: an entry that is switched off (Hidden=true) or
// starts another program.
class XdgLoginItem : public LoginItem {
  Q_OBJECT

 public:
  // The user's autostart entry, starting the running executable.
  explicit XdgLoginItem(QObject* parent = nullptr);
  // Any entry path and executable (tests).
  XdgLoginItem(QString entryPath, QString executable, QObject* parent = nullptr);

  Status status() const override { return status_; }
  // Signals only a change.
  void setStatus(Status status);
  // What the autostart entry on disk says now.
  Status serviceStatus() const;
  // setStatus(serviceStatus()).
  void refresh() override;

  const std::optional<QString>& errorMessage() const override { return errorMessage_; }

  // Writes or removes the entry.
  void setOpenAtLogin(bool on) override;

  const QString& entryPath() const { return entryPath_; }

  static QString defaultEntryPath();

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
