/*
 * Checks the wording of the accessibility question and the answer it hands to the callback given
 * at construction: true for the turn-on button, false for the other button and for Escape.
 */
#include "Dotaru/views/AccessibilityQuestion.h"

#include <optional>

#include <QAbstractButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace dotaru::test {
namespace {

TEST(AccessibilityQuestionTest, SaysWhatItIsForAndWhatHappensWithoutIt) {
  AccessibilityQuestion question([](bool) {});
  EXPECT_EQ(question.text(), "Turn on accessibility?");
  for (const char* part : {"read the word you select", "spelling menu", "primary selection", "opens at the pointer"})
    EXPECT_TRUE(question.informativeText().contains(part)) << part;
  EXPECT_EQ(question.turnOnButton()->text(), "Turn on");
}

TEST(AccessibilityQuestionTest, OnlyTurnOnIsAYes) {
  enum class Press { turnOn, notNow, escape };
  for (const Press press : {Press::turnOn, Press::notNow, Press::escape}) {
    // Starts empty so that a missing answer fails too: an empty optional equals neither true nor
    // false, so even the two "no" cases need the callback to run.
    std::optional<bool> answer;
    AccessibilityQuestion question([&](bool yes) { answer = yes; });
    question.show();
    if (press == Press::turnOn) question.turnOnButton()->click();
    if (press == Press::notNow) question.notNowButton()->click();
    if (press == Press::escape) QTest::keyClick(&question, Qt::Key_Escape);
    EXPECT_EQ(answer, press == Press::turnOn) << static_cast<int>(press);
  }
}

}  // namespace
}  // namespace dotaru::test
