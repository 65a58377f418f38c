#pragma once

#include <optional>

#include <QObject>
#include <QString>

namespace dotaru {

// Opening Dotaru at login, as the desktop keeps it. status and errorMessage signal only when
// they change.
class LoginItem : public QObject {
  Q_OBJECT

 public:
  enum class Status {
    notRegistered,     // Dotaru does not open at login
    enabled,           // Dotaru opens at login
    requiresApproval,  // registered, but switched off or starting another program
  };
  Q_ENUM(Status)

  using QObject::QObject;

  virtual Status status() const = 0;
  // Reads status again from the desktop.
  virtual void refresh() = 0;
  // Registers or unregisters Dotaru; on failure errorMessage says so. status follows the desktop.
  virtual void setOpenAtLogin(bool on) = 0;
  // The message of the last failed change, or nothing.
  virtual const std::optional<QString>& errorMessage() const = 0;

 signals:
  void statusChanged();
  void errorMessageChanged();
};

}  // namespace dotaru
