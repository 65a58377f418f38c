/*
 * Checks the text KeyNames::displayText gives for key combinations, first in the default locale
 * and then in a Turkish one. Both tests walk the same table, so the result must not depend on the
 * locale. TurkishLocale switches the process-wide locale while it lives and puts the classic one
 * back when it goes.
 */
#include "DotaruCore/KeyNames.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <string>

#include <gtest/gtest.h>

namespace dotaru {
namespace {

// The flags after the key are Ctrl, Alt, Super and Shift, in that order.
const KeyCombination ctrlAltSuper(const char* key) { return {key, true, true, true, false}; }

struct Case {
  KeyCombination combination;
  const char* text;
};

const Case cases[] = {
    {ctrlAltSuper("i"), "Ctrl+Alt+Super+I"},
    {ctrlAltSuper("g"), "Ctrl+Alt+Super+G"},
    {{"F5", true, false, false, true}, "Ctrl+Shift+F5"},
    {{"space", false, true, false, false}, "Alt+Space"},
    {{"Prior", true, true, false, false}, "Ctrl+Alt+Page Up"},
    {{"comma", true, false, true, false}, "Ctrl+Super+,"},
    {{"1", true, false, false, false}, "Ctrl+1"},
};

TEST(KeyNames, DisplayText) {
  for (const auto& c : cases) EXPECT_EQ(KeyNames::displayText(c.combination), c.text) << c.combination.key;
}

// A Turkish locale for the C and C++ libraries: the system's, else one made from the system's
// locale sources (in a single-byte charset: quick to build, and its toupper('i') is 0xDD).
class TurkishLocale {
 public:
  TurkishLocale() {
    for (const char* name : {"tr_TR.UTF-8", "tr_TR.utf8", "tr_TR"})
      if (use(name)) return;
    const auto folder = std::filesystem::path(::testing::TempDir()) / "dotaru-locales";
    std::filesystem::create_directories(folder);
    // The last part of the path is the locale's name, because setlocale looks for a folder of that
    // name under LOCPATH.
    const std::string made = (folder / "tr_TR.ISO-8859-9").string();
    if (std::system(("localedef -i tr_TR -f ISO-8859-9 '" + made + "' >/dev/null 2>&1").c_str()) != 0) return;
    // Has to come before use(), which otherwise would not find the locale just built.
    setenv("LOCPATH", folder.c_str(), 1);
    use("tr_TR.ISO-8859-9");
  }
  // Runs after a failed construction attempt too, since use() can change the C locale and then
  // fail on the C++ one.
  ~TurkishLocale() {
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
  }
  bool isSet() const { return set_; }

 private:
  // Succeeds when both libraries accept the name; std::locale throws for a name it does not know,
  // and the caller can then try another.
  bool use(const char* name) {
    if (!std::setlocale(LC_ALL, name)) return false;
    try {
      std::locale::global(std::locale(name));
    } catch (const std::runtime_error&) {
      return false;
    }
    set_ = true;
    return true;
  }
  bool set_ = false;
};

TEST(KeyNames, SameInATurkishLocale) {
  TurkishLocale turkish;
  // Skipping returns from the test, so the destructor still restores the locale.
  if (!turkish.isSet()) GTEST_SKIP() << "no Turkish locale here, and none could be made";
  for (const auto& c : cases) EXPECT_EQ(KeyNames::displayText(c.combination), c.text) << c.combination.key;
}

}  // namespace
}  // namespace dotaru
