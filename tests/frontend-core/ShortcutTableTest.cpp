#include <gtest/gtest.h>

#include "DotaruCore/MemoryStore.h"
#include "DotaruCore/StoredShortcut.h"
#include "frontends/core/ShortcutTable.h"

namespace dotaru {
namespace {

// Keysyms as the framework reports them.
constexpr std::uint32_t capitalIWithDot = 0x2a9, dotlessI = 0x2b9, f5 = 0xffc2, home = 0xff50;

struct Case {
  const char* name;
  ShortcutPress press;
  const char* shortcut;  // nothing: the key is typing and passes on
};

ShortcutPress ctrlAltSuper(std::uint32_t keysym) { return {keysym, true, true, true, false, false}; }
ShortcutPress with(ShortcutPress press, void (*change)(ShortcutPress&)) {
  change(press);
  return press;
}

const Case cases[] = {
    {"Default", ctrlAltSuper('g'), "toggleDotaru"},
    {"EachLetterItsName", ctrlAltSuper('v'), "spellingVariants"},
    {"CapsLockGivesCapital", ctrlAltSuper('G'), "toggleDotaru"},
    {"RecordedWithShift", {'I', true, false, false, true, false}, "ignoreSelection"},
    {"RecordedWithShiftTurkishLayout", {capitalIWithDot, true, false, false, true, false}, "ignoreSelection"},
    {"RecordedFunctionKey", {f5, false, false, false, false, false}, "addSpellingForSelection"},
    {"ReplacedDefaultNoLonger", ctrlAltSuper('i'), nullptr},
    {"PlainLetter", {'g', false, false, false, false, false}, nullptr},
    {"OneModifierShort", {'g', true, true, false, false, false}, nullptr},
    {"OneModifierMore", with(ctrlAltSuper('g'), [](ShortcutPress& p) { p.shift = true; }), nullptr},
    {"AltGrTypesAnotherCharacter", with(ctrlAltSuper('g'), [](ShortcutPress& p) { p.level3 = true; }), nullptr},
    {"ShiftMissing", {'i', true, false, false, false, false}, nullptr},
    {"AnotherLetter", ctrlAltSuper(dotlessI), nullptr},
    {"AnotherKey", {home, false, false, false, false, false}, nullptr},
};

TEST(ShortcutTable, MatchesTheStoredCombinationsAsTheGrabDoes) {
  MemoryStore store;
  store.setData(StoredShortcut::storeKey("ignoreSelection"),
                StoredShortcut::encode(KeyCombination{"i", true, false, false, true}));
  store.setData(StoredShortcut::storeKey("addSpellingForSelection"), StoredShortcut::encode(KeyCombination{"F5"}));
  store.setData(StoredShortcut::storeKey("spellingVariants"), "not json");  // the default stays
  const ShortcutTable table = ShortcutTable::read(store);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(table.match(c.press), c.shortcut ? std::optional<std::string>(c.shortcut) : std::nullopt);
  }
}

TEST(ShortcutTable, KeyNamesTheRecorderGives) {
  struct Named {
    const char* key;
    std::uint32_t keysym;
  };
  const Named names[] = {{"7", '7'}, {"F1", 0xffbe}, {"F24", 0xffd5}, {"space", ' '}, {"comma", ','},
                         {"bracketright", ']'}, {"grave", '`'}, {"Prior", 0xff55}, {"Insert", 0xff63}};
  for (const Named& named : names) {
    SCOPED_TRACE(named.key);
    ShortcutTable table;
    table.add("one", KeyCombination{named.key, true});
    EXPECT_EQ(table.match({named.keysym, true}), "one");
  }
  ShortcutTable unknown;
  unknown.add("one", KeyCombination{"Multi_key", true});
  EXPECT_TRUE(unknown.empty());
}

}  // namespace
}  // namespace dotaru
