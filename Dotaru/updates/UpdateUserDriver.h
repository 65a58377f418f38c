#pragma once

#include <functional>

#include <QString>

#include "Dotaru/updates/UpdateError.h"
#include "Dotaru/updates/UpdateItem.h"

namespace dotaru {

// The check's windows. The updater calls these on the main thread; one window at a time.
class UpdateUserDriver {
 public:
  virtual ~UpdateUserDriver() = default;

  // cancel stops the check.
  virtual void showChecking(std::function<void()> cancel) = 0;
  virtual void showUpToDate() = 0;
  // reply(true) downloads, reply(false) leaves it for now.
  virtual void showUpdateFound(const UpdateItem& item, std::function<void(bool download)> reply) = 0;
  // cancel stops the download.
  virtual void showDownloadProgress(qint64 received, qint64 total, std::function<void()> cancel) = 0;
  // A verified package, kept at path: the user may hand it to the package installer.
  virtual void showReadyToInstall(const UpdateItem& item, const QString& path) = 0;
  virtual void showError(UpdateError error) = 0;
  // Closes whatever is shown.
  virtual void dismiss() = 0;
};

}  // namespace dotaru
