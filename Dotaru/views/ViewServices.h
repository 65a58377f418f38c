#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Dotaru/platform/Accessibility.h"
#include "Dotaru/app/GlobalShortcuts.h"
#include "Dotaru/platform/InputSources.h"
#include "Dotaru/platform/LoginItem.h"
#include "Dotaru/platform/SessionKind.h"
#include "DotaruCore/JsonFileStore.h"

namespace dotaru {

class DictionaryDialogs;
class TrayAvailability;

// The desktop services the sections read, and the seams tests replace.
struct ViewServices {
  GlobalShortcuts& shortcuts;
  Accessibility& accessibility;
  LoginItem& loginItem;
  // File panels and questions of the Dictionary section; null: the standard dialogs.
  DictionaryDialogs* dialogs = nullptr;
  // Why live correction cannot work in this session (no X11, say); empty when it can.
  std::string liveCorrectionProblem = {};
  // Why the word check cannot work here (its dictionaries missing), empty when it can; null: this
  // build has no word check.
  std::function<std::string()> wordCheckUnavailable = {};
  // Whether the desktop has a tray now; null: taken as there (nothing is said about getting back).
  TrayAvailability* tray = nullptr;
  // What went wrong reading or saving the settings file last, or empty; null: never anything.
  std::function<std::string()> settingsError = {};
  // The settings file this run moved aside because it could not be read, or nothing; null: never.
  std::function<std::optional<JsonFileStore::SetAside>()> settingsSetAside = {};
  // Where the settings file is, as Settings shows it; empty: the usual place.
  std::string settingsFile = {};
  // The session Dotaru runs in, which decides how keys can be seen.
  SessionKind session = {};
  // The desktop's input sources and Shell extensions; null: it keeps none Dotaru can change.
  InputSources* inputSources = nullptr;
};

}  // namespace dotaru
