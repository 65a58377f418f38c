#include <gtest/gtest.h>

#include "frontends/core/ClientName.h"

namespace dotaru {
namespace {

TEST(ClientName, AsksGtkClientsButGeckoForTheirText) {
  const std::pair<const char*, bool> cases[] = {
      {"gtk3-im:chromium", true},        {"gtk3-im:soffice", true},          {"gtk4-im:gnome-text-editor", true},
      {"gtk3-im:firefox-esr", false},    {"gtk3-im:firefox", false},         {"gtk3-im:thunderbird", false},
      {"gtk-im:librewolf", false},       {"gnome-shell", false},             {"fake", false},
      {"Qt", false},                     {"", false},                        {"gtk3-im:", true},
  };
  for (const auto& [client, asked] : cases) EXPECT_EQ(ClientName::asksForText(client), asked) << client;
}

}  // namespace
}  // namespace dotaru
