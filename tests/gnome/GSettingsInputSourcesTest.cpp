#include "Dotaru/platform/gnome/GSettingsInputSources.h"

#include <gtest/gtest.h>

namespace dotaru::test {
namespace {

using Source = InputSources::Source;

TEST(GSettingsInputSourcesTest, ListsRoundTripWithGnomesTypes) {
  GSettingsInputSources settings(DOTARU_TEST_SCHEMAS);
  ASSERT_TRUE(settings.hasSources());
  ASSERT_TRUE(settings.hasExtensions());
  EXPECT_TRUE(settings.sources().empty());

  const std::vector<Source> sources = {{"xkb", "tr"}, {"xkb", "us+intl"}, {"ibus", "dotaru"}};
  EXPECT_TRUE(settings.setSources(sources));
  EXPECT_EQ(settings.sources(), sources);

  const std::vector<std::string> enabled = {"appindicatorsupport@rgcjonas.gmail.com", "dotaru@dotaru.org"};
  const std::vector<std::string> disabled = {"ding@rastersoft.com"};
  EXPECT_TRUE(settings.setExtensions(enabled, disabled));
  EXPECT_EQ(settings.enabledExtensions(), enabled);
  EXPECT_EQ(settings.disabledExtensions(), disabled);
  EXPECT_TRUE(settings.setExtensions({}, {}));
  EXPECT_TRUE(settings.enabledExtensions().empty());
}

TEST(GSettingsInputSourcesTest, WithoutTheSchemasThereIsNothingToReadOrWrite) {
  for (const char* folder : {DOTARU_NO_SCHEMAS, "/nonexistent/schemas"}) {
    GSettingsInputSources settings(folder);
    EXPECT_FALSE(settings.hasSources()) << folder;
    EXPECT_FALSE(settings.hasExtensions()) << folder;
    EXPECT_TRUE(settings.sources().empty()) << folder;
    EXPECT_TRUE(settings.enabledExtensions().empty()) << folder;
    EXPECT_FALSE(settings.setSources({{"ibus", "dotaru"}})) << folder;
    EXPECT_FALSE(settings.setExtensions({"dotaru@dotaru.org"}, {})) << folder;
  }
}

}  // namespace
}  // namespace dotaru::test
