/*
 * Shows each step of an update check in one UpdateDialog, created on first use and then reused. A
 * step goes through present(), which also ends any running download display, and then replaces the
 * dialog's text, buttons and close action with showStep(). Notes and progress have to be set after
 * showStep(), because it clears both. The caller's callbacks are stored in the dialog and run
 * later from its buttons or when it is closed.
 */
#include "Dotaru/updates/StandardUpdateUserDriver.h"

#include <memory>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

namespace dotaru {
namespace {

// Files the desktop hands to its package installer, which asks the user before installing.
bool isInstallerPackage(const QString& path) {
  // suffix() is the part after the last dot: "dotaru_1.2.0_amd64.deb" gives "deb", while a
  // "tar.gz" archive gives "gz" and gets no install button.
  static const QStringList suffixes{"deb", "rpm", "flatpak", "flatpakref", "snap"};
  return suffixes.contains(QFileInfo(path).suffix().toLower());
}

// Runs reply once, whichever way the window ends.
std::function<void(bool)> once(std::function<void(bool)> reply) {
  // Copying a std::function copies what it holds, so the reply sits behind a shared pointer and
  // all copies empty the same one. It is emptied before it runs, so a nested call finds nothing.
  auto shared = std::make_shared<std::function<void(bool)>>(std::move(reply));
  return [shared](bool value) {
    if (auto reply = std::exchange(*shared, nullptr)) reply(value);
  };
}

}  // namespace

// The dialog has no parent widget, so it is deleted here. The QPointer is null if the dialog was
// destroyed earlier, and deleting null does nothing.
StandardUpdateUserDriver::~StandardUpdateUserDriver() { delete dialog_; }

UpdateDialog& StandardUpdateUserDriver::present() {
  if (!dialog_) dialog_ = new UpdateDialog;
  inProgress_ = false;
  return *dialog_;
}

void StandardUpdateUserDriver::showChecking(std::function<void()> cancel) {
  UpdateDialog& dialog = present();
  dialog.showStep(tr("Checking for updates…"), {}, {{tr("Cancel"), cancel}}, cancel);
  dialog.setProgress(0, 0);
}

void StandardUpdateUserDriver::showUpToDate() {
  present().showStep(tr("You're up to date."), tr("This is the newest version of Dotaru."), {{tr("OK"), {}, true}});
}

void StandardUpdateUserDriver::showUpdateFound(const UpdateItem& item, std::function<void(bool)> reply) {
  auto answer = once(std::move(reply));
  UpdateDialog& dialog = present();
  dialog.showStep(tr("A new version of Dotaru is available."),
                  tr("Dotaru %1 is available. Would you like to download it now?").arg(item.version),
                  {{tr("Not Now"), [answer] { answer(false); }}, {tr("Download"), [answer] { answer(true); }, true}},
                  [answer] { answer(false); });
  dialog.setNotes(item.notes);
}

void StandardUpdateUserDriver::showDownloadProgress(qint64 received, qint64 total, std::function<void()> cancel) {
  const QLocale locale;
  const QString amount = tr("%1 of %2").arg(locale.formattedDataSize(received, 1), locale.formattedDataSize(total, 1));
  // showStep() rebuilds the buttons and raises the window, so it runs only for the first report of
  // a download. The cancel passed with later reports is not used.
  if (!dialog_ || !inProgress_) {
    present().showStep(tr("Downloading the update…"), amount, {{tr("Cancel"), cancel}}, cancel);
    inProgress_ = true;
  }
  dialog_->setMessage(amount);
  dialog_->setProgress(received, total);
}

void StandardUpdateUserDriver::showReadyToInstall(const UpdateItem& item, const QString& path) {
  const QUrl file = QUrl::fromLocalFile(path);
  const QUrl folder = QUrl::fromLocalFile(QFileInfo(path).absolutePath());
  std::vector<UpdateDialog::Button> buttons{{tr("Show in Folder"), [folder] { QDesktopServices::openUrl(folder); }},
                                            {tr("Close"), {}}};
  QString message = tr("Dotaru %1 was downloaded and its signature checked. It is saved at %2.").arg(item.version, path);
  if (isInstallerPackage(path))
    buttons.push_back({tr("Install…"), [file] { QDesktopServices::openUrl(file); }, true});
  else
    message += ' ' + tr("Install it with your system's package tools.");
  present().showStep(tr("The update is ready to install."), message, std::move(buttons));
}

void StandardUpdateUserDriver::showError(UpdateError error) {
  QString title, message;
  // There is no default case: an error value added later would show an empty title and message
  // until it gets its own case here.
  switch (error) {
    case UpdateError::network:
      title = tr("Dotaru could not reach the update server.");
      message = tr("Check your internet connection and try again.");
      break;
    case UpdateError::invalidFeed:
      title = tr("The update information could not be read.");
      message = tr("Please try again later.");
      break;
    case UpdateError::verificationFailed:
      title = tr("The update could not be verified.");
      message = tr("The downloaded file did not match its signature, so it was deleted and not installed.");
      break;
    case UpdateError::storage:
      title = tr("The update could not be saved.");
      message = tr("Check that there is free space in your home folder and try again.");
      break;
  }
  present().showStep(title, message, {{tr("OK"), {}, true}});
}

void StandardUpdateUserDriver::dismiss() {
  // Hiding does not pass through reject(), so the stored close action does not run and no cancel
  // goes back to the caller.
  if (dialog_) dialog_->hide();
  inProgress_ = false;
}

}  // namespace dotaru
