/*
 * Checks how the active window is turned into a named application. The first tests show real
 * windows, make them active and wait for the front application source to report them, both when
 * asked and through its activation callback. They cover windows matched to desktop entries,
 * windows with no entry, and a window whose class changes while it is active. The last test needs
 * no window: it runs the matching rules alone over a fixed list of entries.
 */
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "Dotaru/platform/WindowIdentity.h"
#include "Dotaru/platform/x11/X11FrontAppSource.h"
#include "Dotaru/platform/linux/X11Platform.h"
#include "Dotaru/xdg/InstalledAppsScanner.h"
#include "Dotaru/xdg/XdgDirs.h"
#include "X11TestSupport.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace dotaru::test {
namespace {

using namespace std::chrono_literals;

// A window of this test with a WM_CLASS, shown and made active; with our _NET_WM_PID if asked.
Window showWindow(Display* display, const char* instance, const char* klass, bool ownPid = false) {
  Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0, 0);
  if (ownPid) {
    // Xlib reads format 32 property data as an array of C longs, even where a long has 64 bits, so
    // a 32-bit pid variable would not do here.
    unsigned long pid = getpid();
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&pid), 1);
  }
  XClassHint hint{const_cast<char*>(instance), const_cast<char*>(klass)};
  // The class is set before the window is mapped, so it is already there when the window first
  // shows.
  XSetClassHint(display, window, &hint);
  XMapWindow(display, window);
  // Xlib buffers requests. Without this the window might not exist on the server yet, and the
  // xdotool search below would wait for it in vain.
  XSync(display, False);
  run({"xdotool", "search", "--sync", "--onlyvisible", "--class", klass});
  desktop().activate(window);
  return window;
}

TEST(FrontAppSource, NamesTheActiveApplicationAfterItsDesktopEntry) {
  // The scanner is declared before the platform that uses it, so it is also destroyed after it.
  InstalledAppsScanner apps;
  apps.start();
  X11Platform x11{apps};
  std::vector<std::optional<RunningApp>> activations;
  x11.frontApps().onActivation([&](const auto& app) { activations.push_back(app); });

  auto mousepad = desktop().mousepad();
  desktop().activate(mousepad.id);
  // The result is not checked here: on a timeout the comparison below fails and prints what was in
  // front instead.
  waitFor([&] { return x11.frontApps().frontmost() && x11.frontApps().frontmost()->pid == mousepad.pid; });
  RunningApp expected{"org.xfce.mousepad", "Mousepad", mousepad.pid, false};
  EXPECT_EQ(x11.frontApps().frontmost(), expected);

  // A GTK 2 program without an application ID: found through WM_CLASS and its executable.
  activations.clear();
  auto obconf = desktop().startWindow({"obconf"});
  // An activation may carry no application, so the optional is tested before its pid is read.
  ASSERT_TRUE(waitFor([&] { return !activations.empty() && activations.back() && activations.back()->pid == obconf.pid; }));
  EXPECT_EQ(activations.back()->bundleID, "obconf");
  EXPECT_EQ(activations.back()->name, "Openbox Configuration Manager");
  EXPECT_FALSE(activations.back()->isCurrent);
  desktop().stop(obconf.pid);
}

TEST(FrontAppSource, NamesAnEntryWrittenWithSpacesAndOneInstalledAfterStart) {
  const std::string folder = XdgDirs::applicationFolders().front();  // the test desktop's own
  const std::string spaced = folder + "/org.example.Spaced.desktop", late = folder + "/org.example.late.desktop";
  // Spaces around the equals signs and the \s escape in the name are both part of the test. The
  // temporary stream closes at the end of the statement, so the whole entry is on disk before the
  // scanner starts.
  std::ofstream(spaced) << "[Desktop Entry]\nType = Application\nName = Spaced\\sOut\nExec = spaced-out %U\n"
                           "StartupWMClass = SpacedOut\n";
  InstalledAppsScanner apps;
  apps.start();
  X11Platform x11{apps};

  // Written once the scanner is running, so it has to notice the new file by itself; hence the
  // longer wait.
  std::ofstream(late) << "[Desktop Entry]\nType=Application\nName=Late Arrival\nExec=late\n";
  ASSERT_TRUE(waitFor(
      [&] {
        return std::ranges::any_of(apps.apps(), [](const AppEntry& app) { return app.bundleID == "org.example.late"; });
      },
      10s));

  const struct {
    const char *instance, *klass, *bundleID, *name;
  } cases[] = {
      {"spaced-out", "SpacedOut", "org.example.Spaced", "Spaced Out"},  // through StartupWMClass
      {"late", "Late", "org.example.late", "Late Arrival"},             // through its entry ID
  };
  Display* display = XOpenDisplay(nullptr);
  for (const auto& c : cases) {
    Window window = showWindow(display, c.instance, c.klass);
    EXPECT_TRUE(waitFor([&] {
      const auto front = x11.frontApps().frontmost();
      return front && front->bundleID == c.bundleID;
    })) << c.klass;
    // These windows carry no _NET_WM_PID, so the pid is 0 and the application cannot be told to be
    // this process.
    EXPECT_EQ(x11.frontApps().frontmost(), (RunningApp{c.bundleID, c.name, 0, false}));
    XDestroyWindow(display, window);
  }
  XCloseDisplay(display);
  // The entries go away again, so later tests do not find them among the installed applications.
  std::filesystem::remove(spaced);
  std::filesystem::remove(late);
}

// No scanner is passed in, and the window's class then serves as both the ID and the name. The
// window carries this process's pid, which makes isCurrent true.
TEST(FrontAppSource, AWindowWithoutDesktopEntryIsNamedByItsClassAndOurOwnIsCurrent) {
  X11Platform x11;
  Display* display = XOpenDisplay(nullptr);
  showWindow(display, "dotaru-probe", "DotaruProbe", true);
  ASSERT_TRUE(waitFor([&] { return x11.frontApps().frontmost() && x11.frontApps().frontmost()->pid == getpid(); }));
  RunningApp expected{"DotaruProbe", "DotaruProbe", static_cast<std::int32_t>(getpid()), true};
  EXPECT_EQ(x11.frontApps().frontmost(), expected);
  // Closing the connection also destroys the window it created.
  XCloseDisplay(display);
}

// An office suite's window is shown under the suite's class and renamed once its document loads.
TEST(FrontAppSource, AnActiveWindowRenamedAfterShowingActivatesTheApplicationItNowNames) {
  X11Platform x11;
  std::vector<std::optional<RunningApp>> activations;
  x11.frontApps().onActivation([&](const auto& app) { activations.push_back(app); });
  Display* display = XOpenDisplay(nullptr);
  Window window = showWindow(display, "dotaru-suite", "DotaruSuite");
  ASSERT_TRUE(waitFor([&] { return x11.frontApps().frontmost() && x11.frontApps().frontmost()->bundleID == "DotaruSuite"; }))
      << (x11.frontApps().frontmost() ? x11.frontApps().frontmost()->bundleID.value_or("?") : "none");

  // Forgets the activation for the first class, so the wait below can only end on one caused by
  // the rename.
  activations.clear();
  XClassHint hint{const_cast<char*>("dotaru-writer"), const_cast<char*>("DotaruWriter")};
  // The same window stays active throughout: only its WM_CLASS property changes, and that alone
  // must lead to a new activation.
  XSetClassHint(display, window, &hint);
  XSync(display, False);
  ASSERT_TRUE(waitFor([&] { return !activations.empty(); }));
  ASSERT_TRUE(activations.back());
  EXPECT_EQ(activations.back()->bundleID, "DotaruWriter");
  EXPECT_EQ(x11.frontApps().frontmost(), activations.back());
  XDestroyWindow(display, window);
  XCloseDisplay(display);
}

TEST(WindowIdentity, FindsTheApplicationInOrderOfTrust) {
  // The last value, false, marks an entry as unlisted. This one shares its class and program with
  // org.example.Editor and comes first in the list, so taking the first match would pick the wrong
  // entry.
  AppEntry urlHandler{"org.example.Editor-url-handler", "Editor", "/a/1", "EditorMain", "editor", false};
  AppEntry helper{"org.example.Helper", "Helper", "/a/2", "", "helper-bin", false};
  const std::vector<AppEntry> apps{urlHandler,
                                   helper,
                                   {"org.example.Editor", "Editor", "/a/3", "EditorMain", "editor"},
                                   {"viewer", "Viewer", "/a/4", "ViewerMain", "view-bin"},
                                   {"org.other.Tool", "Tool", "/a/5", "", "tool"}};
  // Each window gives its GTK application ID, WM_CLASS instance, WM_CLASS class and program, in
  // that order. Where two values point to different entries, the stronger one must win: ViewerMain
  // with the program "editor" gives viewer.
  const struct {
    WindowIdentity window;
    const char* expected;
  } cases[] = {
      {{"org.example.Editor", "x", "ViewerMain", "view-bin"}, "org.example.Editor"},  // the GTK ID first
      {{"", "main", "ViewerMain", "editor"}, "viewer"},                                // StartupWMClass before the program
      {{"", "tool", "Tool", ""}, "org.other.Tool"},                                    // an ID's last part
      {{"", "Viewer", "", ""}, "viewer"},                                              // an ID, ignoring case
      {{"", "a.out", "Unknown", "view-bin"}, "viewer"},                                // the program last
      {{"", "editor", "EditorMain", ""}, "org.example.Editor"},                        // listed before unlisted
      {{"", "helper", "Helper", "helper-bin"}, "org.example.Helper"},                  // unlisted still names
      {{"", "nothing", "Nothing", "nothing"}, nullptr},
  };
  for (const auto& c : cases) {
    const AppEntry* app = c.window.findApp(apps);
    // No match is a null pointer on either side; both become "(none)", since a string cannot be
    // compared with a null char pointer.
    EXPECT_EQ(app ? app->bundleID : "(none)", c.expected ? c.expected : "(none)") << c.window.wmInstance;
  }
}

}  // namespace
}  // namespace dotaru::test
