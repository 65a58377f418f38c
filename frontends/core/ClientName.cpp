#include "frontends/core/ClientName.h"

namespace dotaru::ClientName {

bool asksForText(std::string_view client) {
  const auto colon = client.find(':');
  if (colon == std::string_view::npos || !client.starts_with("gtk")) return false;
  const std::string_view program = client.substr(colon + 1);
  for (const std::string_view gecko : {"firefox", "thunderbird", "icedove", "iceweasel", "librewolf", "waterfox"})
    if (program.starts_with(gecko)) return false;
  return true;
}

}  // namespace dotaru::ClientName
