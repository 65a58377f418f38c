#include "Dotaru/views/KeyAccessRow.h"

#include "Dotaru/views/SettingsView.h"
#include "ViewFixture.h"

namespace dotaru::test {
namespace {

using Display = SessionKind::Display;
using Desktop = SessionKind::Desktop;
using Source = InputSources::Source;

// The entry for Dotaru as it stands in the list of input sources: its type, then its name.
const Source dotaru{"ibus", "dotaru"};

class KeyAccessRowTest : public ViewFixture {
 protected:
  // Each shown line, cut to its first words, so the table reads.
  static QStringList starts(const KeyAccessRow& row) {
    // Keeps words 0 to 5, six in all; a shorter line stays whole. A change later in a line goes
    // unnoticed here, so other tests check the full wording.
    QStringList cut;
    for (const QString& line : row.lines()) cut << line.section(' ', 0, 5);
    return cut;
  }

  FakeInputSources sources;
};

TEST_F(KeyAccessRowTest, SaysHowKeysAreSeenAndWhatTurnsTheInputMethodOn) {
  // The fields up to gnomeSettings describe the situation, the rest what the row must show for it.
  struct Case {
    SessionKind session;
    // Whether the input method is running, as told to the model.
    bool engine;
    // Whether the X11 key tap is running. Both this and the engine can be true at once.
    bool tap;
    std::vector<Source> sourceList;
    bool extensionOn;
    // Whether the desktop's settings are present at all; without them there is nothing a button
    // could change.
    bool gnomeSettings;
    const char* badge;
    bool addButton;
    bool extensionButton;
    QStringList lines;
  };
  // Each of these is the first six words of a line, to match what starts() leaves.
  const QString seenNot = "Dotaru cannot see keys in this";
  const QString seenByIm = "Dotaru corrects through the input source";
  const QString seenByX11 = "Dotaru sees keys through the X";
  const QString add = "To use the input method, add";
  const QString switchTo = "To use the input method, switch";
  const QString imConfig = "To use the input method, run";
  const QString plasma = "To use the input method, choose";
  const QString sway = "To use the input method, start";
  const QString orFcitx5 = "Or, with Fcitx5, put \"Turkish (Dotaru)\"";
  const QString fcitx5Gaps = "With Fcitx5, GTK 4 apps are";
  const QString extension = "Dotaru's GNOME Shell extension tells it";
  const QString frontUnknown = "Dotaru cannot tell which app is";
  const std::vector<Source> own = {{"xkb", "tr"}};
  const std::vector<Source> withDotaru = {{"xkb", "tr"}, dotaru};
  // The first case reads: GNOME on Wayland, nothing running, Dotaru not among the sources,
  // extension off. So the badge is "None", both buttons show, and the lines say that keys are not
  // seen, how to add the source, what the extension does and that the front app is unknown. With
  // the source added and the extension on, as in the second case, only the advice to switch is
  // left.
  const Case cases[] = {
      {{Display::wayland, Desktop::gnome}, false, false, own, false, true, "None", true, true,
       {seenNot, add, extension, frontUnknown}},
      {{Display::wayland, Desktop::gnome}, false, false, withDotaru, true, true, "None", false, false, {seenNot, switchTo}},
      {{Display::wayland, Desktop::gnome}, true, false, withDotaru, true, true, "Input method", false, false, {seenByIm}},
      {{Display::wayland, Desktop::gnome}, true, false, withDotaru, false, true, "Input method", false, true,
       {seenByIm, extension, frontUnknown}},
      // Without GNOME's schemas: the general way, and nothing to enable.
      {{Display::wayland, Desktop::gnome}, false, false, {}, false, false, "None", false, false,
       {seenNot, imConfig, frontUnknown}},
      {{Display::x11, Desktop::gnome}, false, true, own, false, true, "X11 keyboard access", true, false, {seenByX11, add}},
      {{Display::x11, Desktop::gnome}, false, true, withDotaru, false, true, "X11 keyboard access", false, false,
       {seenByX11, switchTo}},
      // The engine wins where both run: the tap stands aside in its fields.
      {{Display::x11, Desktop::gnome}, true, true, withDotaru, false, true, "Input method", false, false, {seenByIm}},
      // Away from GNOME the input method may be Fcitx5: how to turn it on, and where it falls short.
      {{Display::x11, Desktop::other}, false, true, {}, false, false, "X11 keyboard access", false, false,
       {seenByX11, imConfig, orFcitx5}},
      {{Display::x11, Desktop::kde}, true, false, {}, false, false, "Input method", false, false, {seenByIm, fcitx5Gaps}},
      {{Display::wayland, Desktop::kde}, false, false, {}, false, false, "None", false, false,
       {seenNot, plasma, fcitx5Gaps}},
      {{Display::wayland, Desktop::sway}, false, false, {}, false, false, "None", false, false,
       {seenNot, sway, fcitx5Gaps}},
      {{Display::wayland, Desktop::other}, false, false, {}, false, false, "None", false, false,
       {seenNot, imConfig, orFcitx5, frontUnknown}},
      {{Display::wayland, Desktop::sway}, true, false, {}, false, false, "Input method", false, false,
       {seenByIm, fcitx5Gaps}},
      {{Display::none, Desktop::other}, false, false, {}, false, false, "None", false, false, {seenNot}},
  };
  for (const auto& c : cases) {
    // A new fake for each case, so the sources and the count of writes start afresh.
    FakeInputSources desktop;
    desktop.present = c.gnomeSettings;
    desktop.sourceList = c.sourceList;
    if (c.extensionOn) desktop.enabled = {"dotaru@dotaru.org"};
    // The model is shared by all cases, so both states are set each time, also when false.
    model.setInputMethodRunning(c.engine);
    model.setTapRunning(c.tap);
    // Only GNOME gets the input sources; elsewhere the row has to do with null.
    KeyAccessRow row(model, c.session, c.session.desktop == Desktop::gnome ? &desktop : nullptr);
    const std::string name = testing::PrintToString(static_cast<int>(c.session.display)) + "/" +
                             testing::PrintToString(static_cast<int>(c.session.desktop)) + " engine " +
                             testing::PrintToString(c.engine) + " tap " + testing::PrintToString(c.tap);
    EXPECT_EQ(row.badgeText(), c.badge) << name;
    // The row is never shown, so isVisible would be false for every button; isHidden tells whether
    // the row itself hid it.
    EXPECT_EQ(!row.addSourceButton()->isHidden(), c.addButton) << name;
    EXPECT_EQ(!row.extensionButton()->isHidden(), c.extensionButton) << name;
    EXPECT_EQ(starts(row), c.lines) << name << ": " << row.lines().join(" | ").toStdString();
    // Building the row must only read the user's settings.
    EXPECT_EQ(desktop.writes, 0) << name;
  }
}

TEST_F(KeyAccessRowTest, ImConfigLineNamesTheCommand) {
  // Null sources, as on any desktop but GNOME. The table compares just the start of this line, so
  // the command and the name to choose are checked here in full.
  KeyAccessRow row(model, {Display::x11, Desktop::other}, nullptr);
  EXPECT_TRUE(row.lines().contains("To use the input method, run im-config -n ibus, log out and in again, then "
                                   "choose the input source \"Turkish (Dotaru)\"."))
      << row.lines().join(" | ").toStdString();
}

// Each way to turn the input method on names what the user has to type or find, whole.
TEST_F(KeyAccessRowTest, Fcitx5LinesNameWhatToSetUp) {
  const std::pair<SessionKind, QStringList> cases[] = {
      {{Display::wayland, Desktop::kde}, {"Input Devices > Virtual Keyboard", "Input & Output > Keyboard > Virtual Keyboard", "fcitx5-configtool"}},
      {{Display::wayland, Desktop::sway},
       {"exec fcitx5 -d", "GTK_IM_MODULE=fcitx", "QT_IM_MODULE=fcitx", "XMODIFIERS=@im=fcitx", "fcitx5-configtool"}},
      {{Display::x11, Desktop::kde}, {"im-config -n ibus", "Or, with Fcitx5", "fcitx5-configtool", "GTK 4", "Qt 6"}},
  };
  for (const auto& [session, parts] : cases) {
    KeyAccessRow row(model, session, nullptr);
    const QString shown = row.lines().join(' ');
    for (const QString& part : parts)
      EXPECT_TRUE(shown.contains(part)) << part.toStdString() << " in " << shown.toStdString();
    EXPECT_FALSE(shown.contains('`')) << shown.toStdString();
  }
}

TEST_F(KeyAccessRowTest, AddingTheSourceKeepsTheUsersOwnAndAddsItOnce) {
  sources.sourceList = {{"xkb", "tr"}, {"xkb", "us+intl"}, {"ibus", "anthy"}};
  KeyAccessRow row(model, {Display::wayland, Desktop::gnome}, &sources);
  // Dotaru goes behind the user's three sources, which keep their order, so the first one stays
  // first.
  row.addSourceButton()->click();
  const std::vector<Source> expected = {{"xkb", "tr"}, {"xkb", "us+intl"}, {"ibus", "anthy"}, dotaru};
  EXPECT_EQ(sources.sourceList, expected);
  // The row updates itself after the click: the button goes and the advice changes from adding the
  // source to switching to it.
  EXPECT_TRUE(row.addSourceButton()->isHidden());
  EXPECT_TRUE(starts(row).contains("To use the input method, switch"));

  // Already there, wherever the user put it: nothing is written.
  sources.sourceList = {dotaru, {"xkb", "tr"}};
  const int writes = sources.writes;
  // True means the source is in the list, not that it was written. Here it stands first, a place
  // the user chose, and neither the order nor the count of writes may change.
  EXPECT_TRUE(KeyAccess::addSource(sources));
  EXPECT_EQ(sources.sourceList, (std::vector<Source>{dotaru, {"xkb", "tr"}}));
  EXPECT_EQ(sources.writes, writes);

  // Once the engine runs, the row says so without waiting for a refresh.
  model.setInputMethodRunning(true);
  EXPECT_EQ(row.badgeText(), "Input method");
}

TEST_F(KeyAccessRowTest, RefusedChangeIsSaidAndChangesNothing) {
  sources.sourceList = {{"xkb", "tr"}};
  // From here the fake turns down each change, as a desktop with locked settings would.
  sources.refusing = true;
  KeyAccessRow row(model, {Display::wayland, Desktop::gnome}, &sources);
  row.addSourceButton()->click();
  EXPECT_EQ(sources.sourceList, (std::vector<Source>{{"xkb", "tr"}}));
  // The button stays, so the user can try again.
  EXPECT_FALSE(row.addSourceButton()->isHidden());
  EXPECT_TRUE(row.lines().contains("Your input sources could not be changed."));
  // The two buttons have their own messages, so it is clear which change failed.
  row.extensionButton()->click();
  EXPECT_TRUE(row.lines().contains("The extension could not be enabled."));
  EXPECT_TRUE(sources.enabled.empty());

  sources.refusing = false;
  // A change that works takes the earlier message away.
  row.addSourceButton()->click();
  EXPECT_FALSE(row.lines().contains("Your input sources could not be changed."));
}

// Enabling the extension changes the user's Shell: Settings shown and read again never does it,
// only the button does, keeping the user's other extensions as they are.
TEST_F(KeyAccessRowTest, ExtensionIsEnabledOnlyWhenTheUserClicks) {
  // The session and the sources are set before Settings is built, since the row gets them from the
  // services.
  services.session = {Display::wayland, Desktop::gnome};
  services.inputSources = &sources;
  sources.sourceList = {{"xkb", "tr"}, dotaru};
  sources.enabled = {"appindicatorsupport@rgcjonas.gmail.com"};
  sources.disabled = {"dotaru@dotaru.org", "ding@rastersoft.com"};  // switched off before: disabled wins
  // With the engine running and the source in the list, the extension is all that is left to
  // advise on.
  model.setInputMethodRunning(true);
  SettingsView view(model, services);
  view.show();
  view.refresh();  // what the timer does while Settings is shown
  KeyAccessRow* row = view.keyAccessRow();
  // Neither building, showing nor refreshing Settings may have written anything, although the
  // extension is off.
  EXPECT_EQ(sources.writes, 0);
  // Without the extension Dotaru cannot tell which app is in front.
  EXPECT_TRUE(row->access().frontUnknown);
  ASSERT_FALSE(row->extensionButton()->isHidden());

  row->extensionButton()->click();
  // The identifier is added behind the user's own entry and taken out of the disabled list. Both
  // are needed, because an extension in the disabled list stays off even when it is enabled; the
  // other disabled one is left alone.
  EXPECT_EQ(sources.enabled,
            (std::vector<std::string>{"appindicatorsupport@rgcjonas.gmail.com", "dotaru@dotaru.org"}));
  EXPECT_EQ(sources.disabled, std::vector<std::string>{"ding@rastersoft.com"});
  EXPECT_TRUE(row->extensionButton()->isHidden());
  EXPECT_FALSE(row->access().frontUnknown);
  // Nothing is left to set up, so the row is down to the one line on how keys are seen.
  EXPECT_EQ(starts(*row), QStringList{"Dotaru corrects through the input source"});
}

}  // namespace
}  // namespace dotaru::test
