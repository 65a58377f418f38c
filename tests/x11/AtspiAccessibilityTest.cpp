/*
 * Drives a real text editor with injected and xdotool keystrokes, then reads, selects and edits
 * its text through the platform's accessibility interface. The editor is another process, so the
 * steps that depend on it poll with waitFor until its text or selection has caught up. The last
 * two tests leave the editor alone: one turns the session's accessibility switch off and asks for
 * it back, the other builds the platform on a display without a server.
 */
#include <gtest/gtest.h>

#include "DotaruCore/MemoryStore.h"
#include "Dotaru/platform/x11/X11KeyInjector.h"
#include "Dotaru/platform/linux/X11Platform.h"
#include "X11TestSupport.h"

namespace dotaru::test {
namespace {

// Sets the property from a separate gdbus process, so the platform sees a change it did not make
// itself. Properties.Set takes a variant, hence the angle brackets around the boolean.
void setAccessibility(bool on) {
  run({"gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus", "--method",
       "org.freedesktop.DBus.Properties.Set", "org.a11y.Status", "IsEnabled", on ? "<true>" : "<false>"});
}

TEST(AtspiAccessibility, FocusedTextGivesItsSelectionEditableStateAndBounds) {
  X11Platform x11;
  auto& accessibility = x11.platform().accessibility;
  emptyMousepad();
  x11.injector().post({KeyStroke::typed("n"), KeyStroke::typed("e"), KeyStroke::typed(" "), KeyStroke::typed("ş"),
                       KeyStroke::typed("u")});
  ASSERT_TRUE(waitFor([] { return mousepadText() == "ne şu"; }));
  // The caret is at the end, so two steps left select the last two characters of "ne şu", which
  // are three bytes in UTF-8.
  xdotool({"key", "--clearmodifiers", "shift+Left", "shift+Left"});

  std::shared_ptr<AccessibleElement> element;
  // The focused element is fetched anew on each try, and the one that finally shows the selection
  // is kept for the checks below.
  ASSERT_TRUE(waitFor([&] {
    element = accessibility.focusedElement();
    return element && element->selectedText() == "şu";
  }));
  EXPECT_TRUE(element->isValueSettable());
  auto frame = element->frame();
  auto selection = element->selectionBounds();
  ASSERT_TRUE(frame && selection);
  EXPECT_GT(frame->width, 100);
  EXPECT_GT(selection->width, 0);
  EXPECT_GT(selection->height, 0);
  // The selected word lies inside the text view, in screen coordinates.
  EXPECT_GE(selection->x, frame->x);
  EXPECT_GE(selection->y, frame->y);
  EXPECT_LE(selection->x + selection->width, frame->x + frame->width);
  EXPECT_LE(selection->y + selection->height, frame->y + frame->height);

  xdotool({"key", "End"});
  // The element fetched earlier is asked again, so it must report the editor's present state. A
  // collapsed selection gives an empty string, but no bounds at all.
  ASSERT_TRUE(waitFor([&] { return element->selectedText() == ""; }));
  EXPECT_EQ(element->selectionBounds(), std::nullopt);
}

// Offsets count characters; the caret stays after the edit.
TEST(AtspiAccessibility, FocusedTextIsEditedInPlaceBeforeTheCaret) {
  X11Platform x11;
  auto& accessibility = x11.platform().accessibility;
  emptyMousepad();
  xdotool({"type", "ne calisiyor"});
  ASSERT_TRUE(waitFor([] { return mousepadText() == "ne calisiyor"; }));
  std::shared_ptr<AccessibleElement> element;
  ASSERT_TRUE(waitFor([&] { return (element = accessibility.focusedElement()) && element->textBeforeCaret(9); }));
  const auto before = element->textBeforeCaret(9);
  EXPECT_EQ(before->text, "calisiyor");
  // "ne calisiyor" has 12 characters, so the last 9 start at offset 3, just after "ne ".
  EXPECT_EQ(before->start, 3);

  // The second number is an end offset, not a length: 3 to 9 covers "calisi" and leaves "yor"
  // standing.
  ASSERT_TRUE(element->replaceText(3, 9, "çalışı"));
  ASSERT_TRUE(waitFor([] { return mousepadText() == "ne çalışıyor"; })) << mousepadText();
  // An empty replacement deletes "ne", then an empty range at 0 inserts "şu" in its place.
  EXPECT_TRUE(element->replaceText(0, 2, ""));
  EXPECT_TRUE(element->replaceText(0, 0, "şu"));
  ASSERT_TRUE(waitFor([] { return mousepadText() == "şu çalışıyor"; })) << mousepadText();
  // Asking for 20 characters when only 12 precede the caret gives all 12.
  EXPECT_EQ(element->textBeforeCaret(20)->text, "şu çalışıyor");
}

TEST(AtspiAccessibility, TrustIsTheSessionsAccessibilitySwitch) {
  X11Platform x11;
  auto& accessibility = x11.platform().accessibility;
  // Starts from off, so that the trust seen at the end can only come from requestTrust.
  setAccessibility(false);
  EXPECT_FALSE(accessibility.isTrusted());
  accessibility.requestTrust();
  EXPECT_TRUE(accessibility.isTrusted());
}

TEST(X11Platform, WithoutAnXServerNothingCrashesAndTheListenerRefuses) {
  X11Platform x11{":97"};
  EXPECT_FALSE(x11.isAvailable());
  EXPECT_NE(x11.unavailableMessage().find("X11"), std::string::npos);
  auto platform = x11.platform();
  EXPECT_FALSE(platform.keyboard.install([](const KeyEvent&) { return KeyboardListener::Disposition::pass; }));
  EXPECT_FALSE(platform.permissions.canListenToEvents());
  // Nothing is returned to check here or from the beep: getting past the calls is the test.
  platform.injector.post({KeyStroke::typed("ı"), KeyStroke::backspace()});
  EXPECT_FALSE(platform.keyGrabber.grab(KeyCombination{"g", true, true, true, false}));
  EXPECT_EQ(platform.frontApps.frontmost(), std::nullopt);
  EXPECT_FALSE(platform.modifiers.anyHeld());
  platform.beeper.beep();
}

}  // namespace
}  // namespace dotaru::test
