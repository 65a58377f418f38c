/*
 * Gives each view test a fresh model, settings and fakes, already wired together, so that a test
 * sets fields on a fake and then reads what it recorded. Members are built in the order they are
 * declared and later ones are handed earlier ones, so store must stay ahead of settings, and the
 * fakes ahead of services.
 */
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "Dotaru/app/AppModel.h"
#include "Dotaru/app/GlobalShortcuts.h"
#include "DotaruCore/ShortcutNames.h"
#include "Dotaru/views/ViewServices.h"
#include "DotaruCore/MemoryStore.h"
#include "ViewFakes.h"
#include "tests/fake/FakeKeyGrabber.h"

namespace dotaru::test {

// A model over an in-memory store, fake desktop services and a fake updater.
class ViewFixture : public ::testing::Test {
 protected:
  ViewFixture() {
    for (const auto& name : ShortcutNames::all) shortcuts.define(name, ShortcutNames::defaultCombination(name));
  }

  AppEntry installed(const std::string& id, const std::string& name) {
    return {id, name, "/usr/share/applications/" + id + ".desktop"};
  }

  MemoryStore store;
  Settings settings{store};
  AppModel model{settings};
  fake::FakeKeyGrabber keyGrabber;
  GlobalShortcuts shortcuts{keyGrabber, store};
  FakeAccessibility accessibility;
  FakeDialogs dialogs;
  FakeLoginItem loginItem;
  FakeUpdater updates;
  ViewServices services{.shortcuts = shortcuts, .accessibility = accessibility, .loginItem = loginItem, .dialogs = &dialogs};
};

}  // namespace dotaru::test
