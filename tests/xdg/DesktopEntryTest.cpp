/*
 * Feeds short desktop entry texts to DesktopEntry::parse() and checks what the accessors make of
 * them. Parsing either refuses the text or gives an entry, whose values are then read as unescaped
 * strings, localized names, booleans or a split command line. The static helpers for locale
 * fallbacks, entry ids and the program search are checked on their own, without an entry.
 */
#include "Dotaru/xdg/DesktopEntry.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace dotaru {
namespace {

// Of two Name keys in the group the first wins, and the commented one does not count. Keys of the
// action group leave the main name and icon alone, though the group itself is still reported by
// groups().
TEST(DesktopEntryTest, ReadsTheMainGroupOnly) {
  const auto entry = DesktopEntry::parse(
      "# a comment\n"
      "\n"
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name = Text Editor \n"
      "#Name=Commented out\n"
      "Exec=gedit %U\n"
      "Icon=org.gnome.gedit\n"
      "Name=Second Name\n"
      "[Desktop Action new-window]\n"
      "Name=New Window\n"
      "Icon=other\n");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->groups(), (std::vector<std::string>{"Desktop Entry", "Desktop Action new-window"}));
  EXPECT_EQ(entry->name({}), "Text Editor");
  EXPECT_EQ(entry->icon(), "org.gnome.gedit");
  EXPECT_EQ(entry->type(), "Application");
  EXPECT_FALSE(entry->hidden());
}

TEST(DesktopEntryTest, SpacesAroundEqualsAreIgnored) {
  // The key is looked up as written, locale suffix included. Blanks are trimmed before escapes are
  // resolved, which is why the space written as \s survives at the start of a value. A key with
  // nothing after the equals sign is present with an empty value.
  const struct {
    const char* line;
    const char* key;
    const char* value;
  } cases[] = {
      {"Name=Files", "Name", "Files"},
      {"Name = Files", "Name", "Files"},
      {"Name\t=\tFiles  ", "Name", "Files"},
      {"StartupWMClass =Nautilus", "StartupWMClass", "Nautilus"},
      {"Name[tr] = Yeni\\sDosyalar", "Name[tr]", "Yeni Dosyalar"},
      {"Name = \\sFiles", "Name", " Files"},  // an escaped space stays
      {"Name =", "Name", ""},
  };
  for (const auto& c : cases) {
    const auto entry = DesktopEntry::parse(std::string("[Desktop Entry]\n") + c.line + "\n");
    ASSERT_TRUE(entry) << c.line;
    EXPECT_EQ(entry->string(c.key), c.value) << c.line;
  }
  const auto entry = DesktopEntry::parse("[Desktop Entry]\nName = Files\nName[tr] = Yeni\\sDosyalar\n");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->name({"tr"}), "Yeni Dosyalar");
}

TEST(DesktopEntryTest, RefusesWhatIsNotADesktopEntry) {
  // Refused are texts without a group, a key ahead of the first group, a first group other than
  // Desktop Entry even if that one follows, a group header that is not closed, and bytes that are
  // not UTF-8.
  for (const char* text : {
           "",
           "# only a comment\n",
           "Name=Key before any group\n[Desktop Entry]\nName=x\n",
           "[Desktop Action x]\nName=y\n[Desktop Entry]\nName=x\n",
           "[Desktop Entry\nName=x\n",
           "[Desktop Entry]\nName=\xff\xfe\n",
       })
    EXPECT_FALSE(DesktopEntry::parse(text)) << text;
}

TEST(DesktopEntryTest, UnescapesStrings) {
  const auto entry = DesktopEntry::parse(
      "[Desktop Entry]\nName=a\\sb\\nc\\td\\re\\\\f\\;g\nComment=ends with \\\n");
  ASSERT_TRUE(entry);
  // A backslash before a semicolon is left as it is, both characters, and so is a single backslash
  // at the end of the line.
  EXPECT_EQ(entry->string("Name"), "a b\nc\td\re\\f\\;g");
  EXPECT_EQ(entry->string("Comment"), "ends with \\");
}

TEST(DesktopEntryTest, PicksTheMostSpecificLocalizedName) {
  const char* text =
      "[Desktop Entry]\nName=Files\nName[tr]=Dosyalar\nName[tr_TR]=Dosyalar TR\n"
      "Name[sr@latin]=Datoteke\nName[de_DE@euro]=Dateien\n";
  const auto entry = DesktopEntry::parse(text);
  ASSERT_TRUE(entry);
  // The encoding plays no part in the choice. tr_CY has no name of its own and falls back to tr;
  // sr_RS@latin gets there through sr@latin. de_DE does not match the key with the euro modifier,
  // so it ends at the plain Name.
  const struct {
    const char* locale;
    const char* name;
  } cases[] = {
      {"tr_TR.UTF-8", "Dosyalar TR"}, {"tr_CY.UTF-8", "Dosyalar"}, {"tr", "Dosyalar"},
      {"sr_RS@latin", "Datoteke"},    {"de_DE.UTF-8@euro", "Dateien"}, {"de_DE", "Files"},
      {"C", "Files"},                 {"", "Files"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(entry->name(DesktopEntry::localeFallbacks(c.locale)), c.name) << c.locale;
}

TEST(DesktopEntryTest, LocaleFallbackOrder) {
  // With a modifier, the forms that carry it come before the same forms without it, and country
  // before bare language.
  EXPECT_EQ(DesktopEntry::localeFallbacks("sr_YU.UTF-8@Latn"),
            (std::vector<std::string>{"sr_YU@Latn", "sr_YU", "sr@Latn", "sr"}));
  EXPECT_EQ(DesktopEntry::localeFallbacks("tr_TR.UTF-8"), (std::vector<std::string>{"tr_TR", "tr"}));
  // No fallbacks at all means that name() gives the unlocalized Name.
  EXPECT_TRUE(DesktopEntry::localeFallbacks("POSIX").empty());
}

TEST(DesktopEntryTest, BooleansAreTrueOnlyWhenSpelledSo) {
  // The comparison is case sensitive: True with a capital counts as false.
  const auto entry = DesktopEntry::parse("[Desktop Entry]\nHidden=True\nNoDisplay=true\n");
  ASSERT_TRUE(entry);
  EXPECT_FALSE(entry->hidden());
  EXPECT_TRUE(entry->noDisplay());
}

TEST(DesktopEntryTest, SplitsExec) {
  // Field codes such as %u stay in the list as arguments, and a run of spaces gives no empty ones.
  // In the third case the file has four backslashes before c and two before the inner quote. The
  // string escape halves them to two and one, and the quoting rule then leaves one backslash
  // before c and a bare quote before d.
  const struct {
    const char* exec;
    std::vector<std::string> arguments;
  } cases[] = {
      {"firefox %u", {"firefox", "%u"}},
      {"\"/opt/My Apps/app\" --flag", {"/opt/My Apps/app", "--flag"}},
      // The file holds \\\\ for one backslash inside quotes: string escape first, then quoting.
      {"\"/a/b\\\\\\\\c\\\\\"d\"", {"/a/b\\c\"d"}},
      {"  spaced   out  ", {"spaced", "out"}},
  };
  for (const auto& c : cases) {
    const auto entry = DesktopEntry::parse(std::string("[Desktop Entry]\nExec=") + c.exec + "\n");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->execArguments(), c.arguments) << c.exec;
  }
}

TEST(DesktopEntryTest, ExecutableIsTheFileNameOfTheProgram) {
  // A leading env, with or without a path, is skipped together with its NAME=value words, so that
  // the real program is named. Only the part after the last slash is kept, dots included. TryExec
  // is enough when there is no Exec, and with neither the result is empty.
  const struct {
    const char* keys;
    const char* executable;
  } cases[] = {
      {"Exec=mousepad %U", "mousepad"},
      {"Exec=/usr/bin/gimp-2.10 %U", "gimp-2.10"},
      {"Exec=\"/opt/My Apps/viewer\" --new", "viewer"},
      {"Exec=env GDK_BACKEND=x11 LANG=C obconf %f", "obconf"},
      {"Exec=/usr/bin/env FOO=1 /opt/tool/bin/tool", "tool"},
      {"TryExec=/usr/bin/kate\nExec=kate -b %U", "kate"},
      {"TryExec=/usr/bin/kate", "kate"},
      {"Name=No program", ""},
  };
  for (const auto& c : cases) {
    const auto entry = DesktopEntry::parse(std::string("[Desktop Entry]\n") + c.keys + "\n");
    ASSERT_TRUE(entry) << c.keys;
    EXPECT_EQ(entry->executable(), c.executable) << c.keys;
  }
}

TEST(DesktopEntryTest, EntryIds) {
  EXPECT_EQ(DesktopEntry::entryId("org.gnome.Calculator.desktop"), "org.gnome.Calculator");
  // The slash of a subfolder becomes a dash and the .desktop ending goes; dots within the name
  // stay.
  EXPECT_EQ(DesktopEntry::entryId("kde/org.kde.kate.desktop"), "kde-org.kde.kate");
}

TEST(DesktopEntryTest, FindsProgramsOnPath) {
  QTemporaryDir dir;
  QFile plain(dir.filePath("plain"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  // Readable and writable but without an execute bit, so the file exists and still must not count
  // as a program.
  plain.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_TRUE(DesktopEntry::isExecutableOnPath("sh"));
  EXPECT_TRUE(DesktopEntry::isExecutableOnPath("/bin/sh"));
  EXPECT_FALSE(DesktopEntry::isExecutableOnPath(plain.fileName().toStdString()));
  // A directory usually has its execute bits set, so the permission alone cannot decide.
  EXPECT_FALSE(DesktopEntry::isExecutableOnPath(dir.path().toStdString()));
  EXPECT_FALSE(DesktopEntry::isExecutableOnPath("no-such-program-dotaru"));
  EXPECT_FALSE(DesktopEntry::isExecutableOnPath(""));
}

}  // namespace
}  // namespace dotaru
