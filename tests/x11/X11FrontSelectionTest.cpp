#include <gtest/gtest.h>

#include "Dotaru/platform/linux/X11Platform.h"
#include "Dotaru/platform/x11/X11FrontAppSource.h"
#include "X11TestSupport.h"

namespace dotaru::test {
namespace {

// The published selection as the reader gets it: asked for, then waited for.
std::optional<std::string> readSelection(FrontSelection& selection) {
  if (!selection.request()) return std::nullopt;
  std::optional<std::string> answer;
  waitFor([&] { return (answer = selection.answer()).has_value(); });
  return answer;
}

bool inFront(X11Platform& x11, pid_t pid) {
  return waitFor([&] { return x11.frontApps().frontmost() && x11.frontApps().frontmost()->pid == pid; });
}

TEST(FrontSelection, ReadsThePrimarySelectionOnlyFromTheApplicationInFront) {
  X11Platform x11;
  FrontSelection& selection = x11.platform().selection;

  // A GTK editor owns PRIMARY from a hidden window of its own.
  auto mousepad = emptyMousepad();
  xdotool({"type", "bir kelime"});
  ASSERT_TRUE(waitFor([] { return mousepadText() == "bir kelime"; }));
  xdotool({"key", "ctrl+shift+Left"});
  ASSERT_TRUE(inFront(x11, mousepad.pid));
  EXPECT_EQ(readSelection(selection), "kelime");

  // A terminal owns it from a child of its top-level.
  auto terminal = desktop().startWindow(
      {"xterm", "-geometry", "40x5+0+0", "-e", "sh", "-c", "echo selam; exec sleep 1000"});
  ASSERT_TRUE(inFront(x11, terminal.pid));
  xdotool({"mousemove", "--window", std::to_string(terminal.id), "12", "8", "click", "--repeat", "2", "1"});
  std::optional<std::string> fromTerminal;
  EXPECT_TRUE(waitFor([&] { return (fromTerminal = readSelection(selection)) == "selam"; }))
      << fromTerminal.value_or("nothing");

  // The terminal keeps the selection while the editor is in front: nothing is read.
  desktop().activate(mousepad.id);
  ASSERT_TRUE(inFront(x11, mousepad.pid));
  EXPECT_FALSE(selection.request());
  desktop().stop(terminal.pid);
}

}  // namespace
}  // namespace dotaru::test
