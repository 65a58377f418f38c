#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InputMethodRig.h"
#include "SessionUnderTest.h"
#include "TextClient.h"

namespace dotaru::test {

// Waits until the client shows the text; says what it shows otherwise.
testing::AssertionResult shows(const TextClient& client, const std::string& text);

// A case of Dotaru's engine in one client of the session under test, the stand-in tray saying
// that it corrects unless the case says otherwise.
class DotaruCase : public testing::TestWithParam<RigClient> {
 protected:
  void SetUp() override;
  void TearDown() override;

  static InputMethodRig& rig() { return SessionUnderTest::rig(); }
  TextClient::Kind kind() const { return GetParam().kind; }
  // The client, focused, its text empty.
  TextClient& client() { return rig().client(kind()); }

  // Text typed at the session's pace, then keys by name, and what the client shows after them.
  struct Typing {
    std::string text;
    std::vector<std::string> keys;
    std::string shows;
  };
  // Types each into the client in turn, expecting what it shows after each. Where a client takes
  // one typing only, they go in at once (text only in the first), and what it shows after the
  // last is expected.
  void typeShowing(const std::vector<Typing>& typings);
  // Types that many words of Turkish prose without its letters (turkishProse), expecting exactly
  // the text the typing engine's outcomes give.
  void typeProseExactly(int words, int delayMs);
};

}  // namespace dotaru::test
