#include "Dotaru/platform/x11/X11FrontAppSource.h"

#include <filesystem>

#include <unistd.h>

#include "Dotaru/platform/WindowIdentity.h"
#include "Dotaru/platform/x11/X11Connection.h"
#include "Dotaru/platform/x11/X11Properties.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace dotaru {
namespace {

std::string executableOf(std::int32_t pid) {
  if (pid <= 0) return {};
  std::error_code error;
  auto target = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
  return error ? std::string() : target.filename().string();
}

}  // namespace

X11FrontAppSource::X11FrontAppSource(X11Connection& connection, const InstalledApps& apps)
    : connection_(connection), apps_(apps) {
  auto* display = connection_.display();
  if (!display) return;
  connection_.selectRootInput(PropertyChangeMask);
  Atom activeAtom = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  Atom gtkIdAtom = XInternAtom(display, "_GTK_APPLICATION_ID", False);
  connection_.subscribe([this, activeAtom, gtkIdAtom](const XEvent& event) {
    if (event.type != PropertyNotify) return;
    if (event.xproperty.window == connection_.root() && event.xproperty.atom == activeAtom) activeWindowChanged();
    else if (event.xproperty.window == client_ && client_ &&
             (event.xproperty.atom == XA_WM_CLASS || event.xproperty.atom == gtkIdAtom))
      identityChanged();
  });
  activeWindow_ = X11Properties::window(display, connection_.root(), "_NET_ACTIVE_WINDOW").value_or(0);
  follow(activeWindow_);
  front_ = appOf(activeWindow_);
}

// An application may name its window only after showing it (a word processor's window starts as
// the office suite's and becomes the writer's): a change of the active window's name is an
// activation of the application it now names.
void X11FrontAppSource::follow(unsigned long window) {
  auto* display = connection_.display();
  if (client_) XSelectInput(display, client_, NoEventMask);  // our own connection's interest only
  client_ = window ? X11Properties::clientWindow(display, window).value_or(window) : 0;
  if (client_ == connection_.root()) client_ = 0;
  if (client_) XSelectInput(display, client_, PropertyChangeMask);
}

void X11FrontAppSource::identityChanged() {
  auto app = appOf(activeWindow_);
  if (app == front_) return;
  front_ = std::move(app);
  for (auto& handler : handlers_) handler(front_);
}

// The window manager also rewrites the property without a change (on every click), and a closed
// window's ID may come back as another program's window: the same ID is read again.
void X11FrontAppSource::activeWindowChanged() {
  auto window = X11Properties::window(connection_.display(), connection_.root(), "_NET_ACTIVE_WINDOW").value_or(0);
  const bool same = window == activeWindow_;
  activeWindow_ = window;
  follow(window);
  if (same) return identityChanged();
  front_ = appOf(window);
  for (auto& handler : handlers_) handler(front_);
}

std::optional<RunningApp> X11FrontAppSource::appOf(unsigned long window) const {
  auto* display = connection_.display();
  if (!display || !window) return std::nullopt;
  auto client = X11Properties::clientWindow(display, window).value_or(window);
  RunningApp app;
  app.pid = static_cast<std::int32_t>(X11Properties::cardinal(display, client, "_NET_WM_PID").value_or(0));
  app.isCurrent = app.pid == getpid();
  auto [instance, klass] = X11Properties::wmClass(display, client).value_or(std::pair<std::string, std::string>{});
  const WindowIdentity identity{X11Properties::utf8(display, client, "_GTK_APPLICATION_ID").value_or(""),
                                instance, klass, executableOf(app.pid)};
  if (const AppEntry* entry = identity.findApp(apps_.apps())) {
    app.bundleID = entry->bundleID;
    app.name = entry->name.empty() ? entry->bundleID : entry->name;
  } else if (!klass.empty()) {
    app.bundleID = klass;
    app.name = klass;
  }
  return app;
}

}  // namespace dotaru
