/*
 * Turns a request from another launch into one call on the settings or the main window, and
 * reports whether it was understood.
 */
#include "Dotaru/app/InstanceRequests.h"

#include <array>
#include <utility>

namespace dotaru {

std::optional<Section> InstanceRequests::sectionNamed(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, Section>, 5> names = {{
      {"apps", Section::apps},
      {"dictionary", Section::dictionary},
      {"settings", Section::settings},
      {"help", Section::help},
      {"about", Section::about},
  }};
  // The match is exact, so "Apps" or an empty name finds no section; handle therefore deals with
  // the empty name before it looks here.
  for (const auto& [known, section] : names)
    if (known == name) return section;
  return std::nullopt;
}

bool InstanceRequests::handle(const InstanceRequest& request) {
  switch (request.kind) {
    case InstanceRequest::Kind::toggle:
      model_.settings().setIsOn(!model_.settings().isOn());
      return true;
    case InstanceRequest::Kind::show:
      if (request.section.empty()) {
        windows_.showWindow();
        return true;
      }
      if (const auto section = sectionNamed(request.section)) {
        windows_.show(*section);
        return true;
      }
      return false;
  }
  // A kind that no case handles ends here with nothing done.
  return false;
}

}  // namespace dotaru
