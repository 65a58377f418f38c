/*
 * Checks reading and writing of input sources and extension lists against three kinds of schema
 * folder: the test's own, the system's, and folders that give no schemas. Where schemas exist,
 * each list is written and read back through the same object; where they don't, reads must come
 * back empty and writes must return false.
 */
#include "Dotaru/platform/gnome/GSettingsInputSources.h"

#include <gtest/gtest.h>

namespace dotaru::test {
namespace {

using Source = InputSources::Source;

TEST(GSettingsInputSourcesTest, ListsRoundTripWithGnomesTypes) {
  GSettingsInputSources settings(DOTARU_TEST_SCHEMAS);
  // Asserted rather than expected, since nothing below means anything without both schemas.
  ASSERT_TRUE(settings.hasSources());
  ASSERT_TRUE(settings.hasExtensions());
  // Has to come before the first write.
  EXPECT_TRUE(settings.sources().empty());

  const std::vector<Source> sources = {{"xkb", "tr"}, {"xkb", "us+intl"}, {"ibus", "dotaru"}};
  EXPECT_TRUE(settings.setSources(sources));
  EXPECT_EQ(settings.sources(), sources);

  // The two lists differ, so mixing up enabled and disabled would show.
  const std::vector<std::string> enabled = {"appindicatorsupport@rgcjonas.gmail.com", "dotaru@dotaru.org"};
  const std::vector<std::string> disabled = {"ding@rastersoft.com"};
  EXPECT_TRUE(settings.setExtensions(enabled, disabled));
  EXPECT_EQ(settings.enabledExtensions(), enabled);
  EXPECT_EQ(settings.disabledExtensions(), disabled);
  // An empty list is a valid value: the write succeeds and clears what was there.
  EXPECT_TRUE(settings.setExtensions({}, {}));
  EXPECT_TRUE(settings.enabledExtensions().empty());
}

// GNOME's own schemas, where this machine has them: the keys and types Dotaru expects.
TEST(GSettingsInputSourcesTest, GnomesInstalledSchemasHaveTheKeysDotaruUses) {
  const std::string installed = "/usr/share/glib-2.0/schemas";
  GSettingsInputSources settings(installed);
  // A machine without GNOME skips the test instead of failing it.
  if (!settings.hasSources()) GTEST_SKIP() << "no GNOME desktop schemas in " << installed;
  EXPECT_TRUE(settings.setSources({{"xkb", "tr"}, {"ibus", "dotaru"}}));
  // The outer parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(settings.sources(), (std::vector<Source>{{"xkb", "tr"}, {"ibus", "dotaru"}}));
  if (!settings.hasExtensions()) return;  // GNOME Shell's schema comes with the Shell
  EXPECT_TRUE(settings.setExtensions({"dotaru@dotaru.org"}, {}));
  EXPECT_EQ(settings.enabledExtensions(), std::vector<std::string>{"dotaru@dotaru.org"});
}

TEST(GSettingsInputSourcesTest, WithoutTheSchemasThereIsNothingToReadOrWrite) {
  for (const char* folder : {DOTARU_NO_SCHEMAS, "/nonexistent/schemas"}) {
    // GLib's g_settings_new aborts the process on a missing schema, so construction itself is part
    // of the check.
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
