#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "DotaruCore/MemoryStore.h"
#include "Dotaru/platform/qt/QtClipboard.h"
#include "Dotaru/platform/x11/X11KeyInjector.h"
#include "Dotaru/platform/linux/X11Platform.h"
#include "X11TestSupport.h"

namespace dotaru::test {
namespace {

// The clipboard as another program sees it: every target with its bytes.
std::map<std::string, std::string> clipboardTargets() {
  std::map<std::string, std::string> targets;
  std::istringstream names(run({"xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"}));
  for (std::string name; std::getline(names, name);) {
    if (name == "TARGETS" || name == "MULTIPLE" || name == "TIMESTAMP" || name == "SAVE_TARGETS" ||
        name == "GTK_TEXT_BUFFER_CONTENTS")
      continue;
    targets[name] = run({"xclip", "-o", "-selection", "clipboard", "-t", name});
  }
  return targets;
}

std::set<std::string> keys(const std::map<std::string, std::string>& targets) {
  std::set<std::string> names;
  for (auto& [name, bytes] : targets) names.insert(name);
  return names;
}

// Qt renders these from the text itself; GTK and Qt spell a non-Latin-1 letter differently in
// them (GTK "\u015f", Qt "?"). Every other target comes back byte for byte.
bool isLegacyText(const std::string& target) {
  return target == "STRING" || target == "TEXT" || target == "COMPOUND_TEXT" || target == "text/plain";
}

TEST(QtClipboard, CopyShortcutThenRestoreGivesBackEveryFormat) {
  X11Platform x11;
  auto& clipboard = x11.platform().clipboard;
  emptyMousepad();
  x11.injector().post({KeyStroke::typed("ş"), KeyStroke::typed("u")});
  ASSERT_TRUE(waitFor([] { return mousepadText() == "şu"; }));
  xdotool({"key", "--clearmodifiers", "ctrl+a"});

  auto before = clipboard.changeCount();
  x11.injector().post({KeyStroke::copyShortcut()});
  ASSERT_TRUE(waitFor([&] { return clipboard.changeCount() != before; }));
  EXPECT_EQ(clipboard.plainText(), "şu");
  auto fromEditor = clipboardTargets();
  EXPECT_GE(fromEditor.size(), 2u);
  auto saved = clipboard.save();

  // Another program takes the clipboard; the saved contents come back exactly.
  before = clipboard.changeCount();
  desktop().spawn({"/bin/sh", "-c", "printf other | xclip -quiet -selection clipboard -i"});
  ASSERT_TRUE(waitFor([&] { return clipboard.changeCount() != before && clipboard.plainText() == "other"; }));
  clipboard.restore(saved);
  ASSERT_TRUE(waitFor([&] { return clipboard.plainText() == "şu"; }));
  auto restored = clipboardTargets();
  ASSERT_EQ(keys(restored), keys(fromEditor));
  for (auto& [target, bytes] : fromEditor) {
    if (!isLegacyText(target)) {
      EXPECT_EQ(restored[target], bytes) << target;
    }
  }
}

}  // namespace
}  // namespace dotaru::test
