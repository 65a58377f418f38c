#pragma once

#include <optional>
#include <string_view>

#include "Dotaru/app/AppModel.h"
#include "Dotaru/app/MainWindowOpener.h"
#include "Dotaru/app/Section.h"
#include "Dotaru/platform/InstanceRequest.h"

namespace dotaru {

// What the running Dotaru does when launched again: show the main window (on a section when
// one is named) or switch correction on or off. Nothing else is ever done for a request.
class InstanceRequests {
 public:
  InstanceRequests(AppModel& model, MainWindowOpener& windows) : model_(model), windows_(windows) {}

  // The section a request or the command line names: apps, dictionary, settings, help, about.
  static std::optional<Section> sectionNamed(std::string_view name);
  // The names sectionNamed knows, comma-separated, for messages.
  static constexpr std::string_view sectionNames = "apps, dictionary, settings, help, about";

  // False, and nothing done, for a section it does not know.
  bool handle(const InstanceRequest& request);

 private:
  AppModel& model_;
  MainWindowOpener& windows_;
};

}  // namespace dotaru
