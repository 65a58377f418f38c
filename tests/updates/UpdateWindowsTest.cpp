/*
 * Checks the update dialogs without an updater: each `show` call of StandardUpdateUserDriver is
 * made directly, then the title, the buttons and the visibility of its dialog are read back. The
 * second test follows the answer to an offered update through the dialog's buttons and its
 * closing.
 */
#include <gtest/gtest.h>

#include "Dotaru/updates/StandardUpdateUserDriver.h"

namespace dotaru {
namespace {

UpdateItem item() { return {"1.2.0", QUrl("https://example.org/dotaru_1.2.0_amd64.deb"), 2048, {}, {}, {}, "Notes."}; }

TEST(UpdateWindowsTest, EachStepIsOneClearSentence) {
  StandardUpdateUserDriver driver;
  const struct {
    std::function<void()> show;
    QString title;
    QStringList buttons;
  } cases[] = {
      {[&] { driver.showChecking([] {}); }, "Checking for updates…", {"Cancel"}},
      {[&] { driver.showUpToDate(); }, "You're up to date.", {"OK"}},
      {[&] { driver.showUpdateFound(item(), [](bool) {}); }, "A new version of Dotaru is available.",
       {"Not Now", "Download"}},
      {[&] { driver.showDownloadProgress(1024, 2048, [] {}); }, "Downloading the update…", {"Cancel"}},
      {[&] { driver.showReadyToInstall(item(), "/tmp/dotaru_1.2.0_amd64.deb"); }, "The update is ready to install.",
       {"Show in Folder", "Close", "Install…"}},
      {[&] { driver.showError(UpdateError::verificationFailed); }, "The update could not be verified.", {"OK"}},
      {[&] { driver.showError(UpdateError::network); }, "Dotaru could not reach the update server.", {"OK"}},
  };
  // One driver goes through all the cases without a dismissal in between, so each step has to
  // replace the title and buttons of the one before.
  for (const auto& c : cases) {
    c.show();
    ASSERT_TRUE(driver.dialog());
    EXPECT_TRUE(driver.dialog()->isVisible());
    EXPECT_EQ(driver.dialog()->title(), c.title);
    EXPECT_EQ(driver.dialog()->buttonTexts(), c.buttons) << c.title.toStdString();
  }
  driver.dismiss();
  // The dialog still exists after dismiss(), only hidden, so it can be asked.
  EXPECT_FALSE(driver.dialog()->isVisible());
}

TEST(UpdateWindowsTest, TheFoundWindowAnswersOnceWhicheverWayItEnds) {
  StandardUpdateUserDriver driver;
  std::vector<bool> answers;
  driver.showUpdateFound(item(), [&](bool download) { answers.push_back(download); });
  EXPECT_TRUE(driver.dialog()->message().contains("1.2.0"));
  driver.dialog()->press("Download");
  // The dialog is closed once more after its button has answered; a second answer would add a
  // false to the list.
  driver.dialog()->reject();
  EXPECT_EQ(answers, std::vector<bool>{true});

  answers.clear();
  driver.showUpdateFound(item(), [&](bool download) { answers.push_back(download); });
  // Closing without a button counts as "Not Now", so the updater is not left waiting for an
  // answer.
  driver.dialog()->reject();  // Escape or the window's close button
  EXPECT_EQ(answers, std::vector<bool>{false});
}

}  // namespace
}  // namespace dotaru
