#include <unistd.h>

#include <gtest/gtest.h>

#include "DotaruCore/MemoryStore.h"
#include "Dotaru/platform/x11/X11FrontAppSource.h"
#include "Dotaru/platform/x11/X11Platform.h"
#include "X11TestSupport.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace dotaru::test {
namespace {

TEST(FrontAppSource, NamesTheActiveApplicationAfterItsDesktopEntry) {
  X11Platform x11;
  std::vector<std::optional<RunningApp>> activations;
  x11.frontApps().onActivation([&](const auto& app) { activations.push_back(app); });

  auto mousepad = desktop().mousepad();
  desktop().activate(mousepad.id);
  waitFor([&] { return x11.frontApps().frontmost() && x11.frontApps().frontmost()->pid == mousepad.pid; });
  RunningApp expected{"org.xfce.mousepad", "Mousepad", mousepad.pid, false};
  EXPECT_EQ(x11.frontApps().frontmost(), expected);

  // A GTK 2 program without an application ID: found through WM_CLASS and its executable.
  activations.clear();
  auto obconf = desktop().startWindow({"obconf"});
  ASSERT_TRUE(waitFor([&] { return !activations.empty() && activations.back() && activations.back()->pid == obconf.pid; }));
  EXPECT_EQ(activations.back()->bundleID, "obconf");
  EXPECT_EQ(activations.back()->name, "Openbox Configuration Manager");
  EXPECT_FALSE(activations.back()->isCurrent);
  desktop().stop(obconf.pid);
}

TEST(FrontAppSource, AWindowWithoutDesktopEntryIsNamedByItsClassAndOurOwnIsCurrent) {
  X11Platform x11;
  Display* display = XOpenDisplay(nullptr);
  Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0, 0);
  unsigned long pid = getpid();
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&pid), 1);
  XClassHint hint{const_cast<char*>("dotaru-probe"), const_cast<char*>("DotaruProbe")};
  XSetClassHint(display, window, &hint);
  XMapWindow(display, window);
  XSync(display, False);
  run({"xdotool", "search", "--sync", "--onlyvisible", "--class", "DotaruProbe"});
  desktop().activate(window);
  ASSERT_TRUE(waitFor([&] { return x11.frontApps().frontmost() && x11.frontApps().frontmost()->pid == getpid(); }));
  RunningApp expected{"DotaruProbe", "DotaruProbe", static_cast<std::int32_t>(getpid()), true};
  EXPECT_EQ(x11.frontApps().frontmost(), expected);
  XCloseDisplay(display);
}

TEST(DesktopEntryIndex, MatchesInOrderOfTrust) {
  DesktopEntryIndex index({{"org.example.Editor", "Editor", "", "editor"},
                           {"viewer", "Viewer", "ViewerMain", "view-bin"},
                           {"org.other.Tool", "Tool", "", "tool"}});
  struct Case {
    const char *gtkId, *instance, *klass, *exe, *expected;
  };
  const Case cases[] = {
      {"org.example.Editor", "x", "X", "", "org.example.Editor"},
      {"", "main", "ViewerMain", "", "viewer"},
      {"", "tool", "Tool", "", "org.other.Tool"},
      {"", "Viewer", "", "", "viewer"},
      {"", "a.out", "Unknown", "view-bin", "viewer"},
      {"", "nothing", "Nothing", "nothing", nullptr},
  };
  for (auto& c : cases) {
    auto* entry = index.match(c.gtkId, c.instance, c.klass, c.exe);
    if (!c.expected) {
      EXPECT_EQ(entry, nullptr) << c.klass;
    } else {
      ASSERT_NE(entry, nullptr) << c.klass;
    }
    if (entry && c.expected) {
      EXPECT_EQ(entry->id, c.expected);
    }
  }
}

}  // namespace
}  // namespace dotaru::test
