#pragma once

#include <memory>

#include "Dotaru/app/AppDelegate.h"
#include "DotaruCore/MemoryStore.h"
#include "tests/fake/FakeDesktop.h"
#include "tests/fake/FakeParts.h"

namespace dotaru::fake {

// The whole application launched on a fake desktop, with an enabled text editor in front.
struct LaunchedApp {
  static constexpr const char* editorID = "org.gnome.TextEditor";

  explicit LaunchedApp(FakeDesktop::Listener listener = FakeDesktop::Listener::dropping) : desktop(listener) {
    editor = &desktop.launch(editorID, "Text Editor");
    desktop.activate(*editor);
    delegate = std::make_unique<AppDelegate>(desktop.platform(), shortcuts, store, parts.parts());
    settings().setEnabled(true, editorID, "Text Editor");
    delegate->didFinishLaunching();
  }

  AppModel& model() { return delegate->model(); }
  Settings& settings() { return delegate->model().settings(); }
  const std::string& text() const { return editor->field.text(); }
  // A press of a named shortcut's current combination; nothing happens when it is cleared.
  void press(const std::string& name) {
    if (auto combination = shortcuts.combination(name)) desktop.keyGrabber.press(*combination);
  }

  FakeDesktop desktop;
  MemoryStore store;
  GlobalShortcuts shortcuts{desktop.keyGrabber, store};
  FakeParts parts;
  FakeApp* editor = nullptr;
  std::unique_ptr<AppDelegate> delegate;
};

}  // namespace dotaru::fake
