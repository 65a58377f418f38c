/*
 * Checks the two steps a command line goes through: CommandLine::parse turns the arguments into an
 * optional InstanceRequest, a usage error or a version outcome, and InstanceRequests::handle
 * carries a request out. A show request acts on the fake windows and a toggle request on the
 * correction switch in the settings. handle answers false for a section it does not know, so names
 * are checked there as well as in the parser.
 */
#include <gtest/gtest.h>

#include "Dotaru/app/CommandLine.h"
#include "Dotaru/app/InstanceRequests.h"
#include "DotaruCore/MemoryStore.h"
#include "tests/fake/FakeParts.h"

namespace dotaru {
namespace {

using Kind = InstanceRequest::Kind;

// The members build on each other in declaration order: settings on store, model on settings, and
// requests on model and windows.
class InstanceRequestsTest : public testing::Test {
 protected:
  MemoryStore store;
  Settings settings{store};
  AppModel model{settings};
  fake::FakeParts::Windows windows;
  InstanceRequests requests{model, windows};
};

TEST_F(InstanceRequestsTest, ShowOpensTheNamedSectionOrTheWindowAsItWas) {
  // An empty section name asks for the window without choosing a section, so it is counted in
  // windowShows and adds nothing to shown.
  EXPECT_TRUE(requests.handle({Kind::show, ""}));
  EXPECT_EQ(windows.windowShows, 1);
  EXPECT_TRUE(windows.shown.empty());

  const std::vector<std::pair<std::string, Section>> cases = {
      {"apps", Section::apps}, {"dictionary", Section::dictionary}, {"settings", Section::settings},
      {"help", Section::help}, {"about", Section::about}};
  for (const auto& [name, section] : cases) {
    EXPECT_TRUE(requests.handle({Kind::show, name})) << name;
    EXPECT_EQ(windows.shown.back(), section) << name;
  }
}

TEST_F(InstanceRequestsTest, UnknownSectionsAreRefusedAndNothingHappens) {
  // Section names must match exactly: a capital letter or a trailing space is enough for a
  // refusal.
  for (const std::string name : {"Settings", "settings ", "/etc/passwd", "--toggle", "apps;about", "xdg-open"}) {
    EXPECT_FALSE(requests.handle({Kind::show, name})) << name;
  }
  EXPECT_TRUE(windows.shown.empty());
  EXPECT_EQ(windows.windowShows, 0);
  // The text --toggle given as a section name is not taken for a toggle request, so the switch
  // keeps its state.
  EXPECT_TRUE(settings.isOn());
}

TEST_F(InstanceRequestsTest, ToggleSwitchesCorrectionBothWays) {
  ASSERT_TRUE(settings.isOn());
  EXPECT_TRUE(requests.handle({Kind::toggle, ""}));
  EXPECT_FALSE(settings.isOn());
  EXPECT_TRUE(requests.handle({Kind::toggle, ""}));
  EXPECT_TRUE(settings.isOn());
  EXPECT_EQ(windows.windowShows, 0);
}

TEST(CommandLineTest, ArgumentsGiveTheRequestOrAClearError) {
  using Outcome = CommandLine::Outcome;
  struct Case {
    QStringList arguments;
    Outcome outcome;
    std::optional<InstanceRequest> request;
    // Left empty where no message is expected; the text of the result is then not checked.
    std::string errorPart;
  };
  const std::vector<Case> cases = {
      {{}, Outcome::run, std::nullopt, ""},
      {{"--toggle"}, Outcome::run, InstanceRequest{Kind::toggle, ""}, ""},
      {{"--show", "dictionary"}, Outcome::run, InstanceRequest{Kind::show, "dictionary"}, ""},
      {{"--show=about"}, Outcome::run, InstanceRequest{Kind::show, "about"}, ""},
      {{"--show", "Preferences"}, Outcome::usageError, std::nullopt, "unknown section \"Preferences\""},
      {{"--show"}, Outcome::usageError, std::nullopt, "Missing value after '--show'"},
      {{"--show", "apps", "--show", "help"}, Outcome::usageError, std::nullopt, "--show takes one section"},
      {{"--toggle", "--show", "apps"}, Outcome::usageError, std::nullopt, "do not go together"},
      {{"--quit"}, Outcome::usageError, std::nullopt, "Unknown option 'quit'"},
      {{"file.txt"}, Outcome::usageError, std::nullopt, "unexpected argument \"file.txt\""},
      {{"--version"}, Outcome::version, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    // parse expects the program name as the first argument, so it is put in front of each case.
    const CommandLine::Result result = CommandLine::parse(QStringList{"dotaru"} + c.arguments);
    const std::string args = c.arguments.join(' ').toStdString();
    EXPECT_EQ(result.outcome, c.outcome) << args;
    EXPECT_EQ(result.request, c.request) << args;
    if (!c.errorPart.empty()) {
      // Only a part of the message is compared, so the wording around it may change.
      EXPECT_NE(result.text.find(c.errorPart), std::string::npos) << args << ": " << result.text;
    }
  }
}

}  // namespace
}  // namespace dotaru
