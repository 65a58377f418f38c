#pragma once

#include <QCoreApplication>
#include <QPointer>

#include "Dotaru/updates/UpdateDialog.h"
#include "Dotaru/updates/UpdateUserDriver.h"

namespace dotaru {

// The check's windows: one dialog, brought to the front and reused from step to step.
class StandardUpdateUserDriver : public UpdateUserDriver {
  Q_DECLARE_TR_FUNCTIONS(StandardUpdateUserDriver)

 public:
  StandardUpdateUserDriver() = default;
  ~StandardUpdateUserDriver() override;

  void showChecking(std::function<void()> cancel) override;
  void showUpToDate() override;
  void showUpdateFound(const UpdateItem& item, std::function<void(bool download)> reply) override;
  void showDownloadProgress(qint64 received, qint64 total, std::function<void()> cancel) override;
  void showReadyToInstall(const UpdateItem& item, const QString& path) override;
  void showError(UpdateError error) override;
  void dismiss() override;

  // The dialog on screen, if any (tests).
  UpdateDialog* dialog() const { return dialog_; }

 private:
  UpdateDialog& present();

  QPointer<UpdateDialog> dialog_;
  bool inProgress_ = false;  // the dialog shows the download: only its numbers change
};

}  // namespace dotaru
