/*
 * Checks how XdgDirs builds the ordered list of application folders from HOME, XDG_DATA_HOME and
 * XDG_DATA_DIRS, running each case under its own environment and restoring the caller's values
 * afterwards.
 */
#include "Dotaru/xdg/XdgDirs.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

namespace dotaru {
namespace {

TEST(XdgDirsTest, ApplicationFoldersWithDefaults) {
  // Null means unset. In the second case /b/ loses its slash, the relative entry is skipped and
  // the repeated /a is dropped; in the third a relative data home falls back to the one under
  // HOME.
  const struct {
    const char* dataHome;
    const char* dataDirs;
    std::vector<std::string> folders;
  } cases[] = {
      {nullptr, nullptr, {"/home/u/.local/share/applications", "/usr/local/share/applications", "/usr/share/applications"}},
      {"/data", "/a:/b/:relative:/a", {"/data/applications", "/a/applications", "/b/applications"}},
      {"relative", "/var/lib/flatpak/exports/share", {"/home/u/.local/share/applications", "/var/lib/flatpak/exports/share/applications"}},
  };
  const QByteArray home = qgetenv("HOME"), dataHome = qgetenv("XDG_DATA_HOME"), dataDirs = qgetenv("XDG_DATA_DIRS");
  qputenv("HOME", "/home/u");
  for (const auto& c : cases) {
    c.dataHome ? qputenv("XDG_DATA_HOME", c.dataHome) : qunsetenv("XDG_DATA_HOME");
    c.dataDirs ? qputenv("XDG_DATA_DIRS", c.dataDirs) : qunsetenv("XDG_DATA_DIRS");
    EXPECT_EQ(XdgDirs::applicationFolders(), c.folders);
  }
  qputenv("HOME", home);
  dataHome.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", dataHome);
  dataDirs.isNull() ? qunsetenv("XDG_DATA_DIRS") : qputenv("XDG_DATA_DIRS", dataDirs);
}

}  // namespace
}  // namespace dotaru
