/*
 * Drives the popup menu by key presses and by closing it, and checks what reaches the callback
 * given to show, along with the flag that says a menu is open. The remaining tests call the
 * helpers that mark changed letters and choose where the menu appears, which need no open popup.
 */
#include "Dotaru/views/PopupVariantMenu.h"

#include <QtTest/QTest>

#include "ViewFixture.h"

namespace dotaru::test {
namespace {

class VariantMenuTest : public ViewFixture {
 protected:
  std::vector<std::string> twelve() {
    std::vector<std::string> variants;
    for (int i = 1; i <= 12; ++i) variants.push_back("v" + std::to_string(i));
    return variants;
  }

  PopupVariantMenu menu{accessibility};
  // Empty means done was not called, a held nullopt means the menu closed without a choice, and a
  // held string is the chosen variant.
  std::optional<std::optional<std::string>> picked;  // outer: done was called
  VariantMenu::Done done = [this](std::optional<std::string> value) { picked = std::move(value); };
};

TEST_F(VariantMenuTest, ShowsAtMostNineNumberedRows) {
  menu.show(twelve(), "v", {100, 100}, done);
  ASSERT_NE(menu.popup(), nullptr);
  // Twelve go in and the first nine stay, one for each digit key from 1 to 9.
  EXPECT_EQ(menu.popup()->list()->count(), 9);
  EXPECT_EQ(menu.popup()->list()->item(8)->text(), "v9");
  EXPECT_TRUE(VariantMenu::isShowing);
}

TEST_F(VariantMenuTest, DigitPicksItsRow) {
  menu.show({"şu", "sü", "şü"}, "su", {100, 100}, done);
  // Keys arrive at the focused list, as they do from the keyboard.
  QTest::keyClick(menu.popup()->list(), Qt::Key_2);
  ASSERT_TRUE(picked.has_value());
  EXPECT_EQ(*picked, "sü");
  EXPECT_FALSE(VariantMenu::isShowing);
}

TEST_F(VariantMenuTest, ReturnPicksTheCurrentRowAndEscapeDismisses) {
  menu.show({"şu", "sü"}, "su", {100, 100}, done);
  QTest::keyClick(menu.popup()->list(), Qt::Key_Down);
  QTest::keyClick(menu.popup()->list(), Qt::Key_Return);
  // One press of Down leads to the second variant, so the menu opens with its first row current.
  EXPECT_EQ(*picked, "sü");

  // Clears the first pick, so the check after Escape proves a new call to done.
  picked.reset();
  menu.show({"şu", "sü"}, "su", {100, 100}, done);
  QTest::keyClick(menu.popup()->list(), Qt::Key_Escape);
  ASSERT_TRUE(picked.has_value());
  EXPECT_EQ(*picked, std::nullopt);
  EXPECT_FALSE(VariantMenu::isShowing);
}

TEST_F(VariantMenuTest, ClosingFromOutsidePicksNothing) {
  menu.show({"şu"}, "su", {100, 100}, done);
  menu.popup()->close();
  // No event loop runs after close, so done has to be called before close returns.
  ASSERT_TRUE(picked.has_value());
  EXPECT_EQ(*picked, std::nullopt);
  EXPECT_FALSE(VariantMenu::isShowing);
}

TEST_F(VariantMenuTest, ChangedLettersAreBold) {
  // Each letter that differs from the typed word gets its own bold tag, even beside another. The
  // result is markup, so a "<" in the word itself must be escaped.
  EXPECT_EQ(VariantPopup::styledTitle("şu", "su"), "<b>ş</b>u");
  EXPECT_EQ(VariantPopup::styledTitle("Şöyle", "Soyle"), "<b>Ş</b><b>ö</b>yle");
  EXPECT_EQ(VariantPopup::styledTitle("a<b", "a<b"), "a&lt;b");
}

TEST_F(VariantMenuTest, AnchorIsTheSelectionElseTheElementElseThePointer) {
  const Point pointer{5, 6};
  const Rect field{100, 200, 300, 40};
  // The y is top plus height: 210 + 16 = 226 for the selection, 200 + 40 = 240 for the field. In
  // the margin row the selection starts 3 points left of the field and 4 above it, and still
  // counts. A field of zero width is treated like no field.
  const std::tuple<std::optional<Rect>, std::optional<Rect>, Point> cases[] = {
      {field, Rect{150, 210, 30, 16}, Point{150, 226}},  // bottom left of the selection
      {field, std::nullopt, Point{100, 240}},            // no bounds: the field's bottom left
      {field, Rect{150, 210, 30, 0}, Point{100, 240}},   // empty bounds
      {field, Rect{900, 900, 30, 16}, Point{100, 240}},  // bounds off the field
      {field, Rect{97, 196, 30, 2}, Point{97, 198}},     // within the 4-point margin
      {std::nullopt, std::nullopt, pointer},
      {Rect{100, 200, 0, 40}, std::nullopt, pointer},
  };
  for (const auto& [frame, selection, expected] : cases) {
    EXPECT_EQ(PopupVariantMenu::anchor(frame, selection, pointer), expected);
  }
}

TEST_F(VariantMenuTest, LocationReadsTheFocusedElement) {
  accessibility.focused = std::make_shared<FakeElement>();
  accessibility.focused->frameRect = Rect{10, 20, 200, 30};
  // The fake has no selection bounds, so the frame's bottom left is used: 20 + 30 = 50.
  EXPECT_EQ(menu.location(), (Point{10, 50}));
}

}  // namespace
}  // namespace dotaru::test
