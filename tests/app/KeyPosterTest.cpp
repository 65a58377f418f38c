/*
 * Checks that KeyPoster turns each text into one batch of typed keys, one per visible character.
 */
#include <gtest/gtest.h>

#include "Dotaru/app/KeyPoster.h"
#include "tests/fake/FakeDesktop.h"

namespace dotaru::fake {
namespace {

TEST(KeyPoster, TypesOneKeyPerCharacterInOneBatch) {
  FakeDesktop desktop;
  KeyPoster poster(desktop);
  poster.type("şu");
  poster.type("");
  poster.type("c\u0327a");  // c with a combining cedilla stays one key
  // Three calls leave two batches, because the empty text posts nothing at all.
  EXPECT_EQ(desktop.posted, (std::vector<std::vector<KeyStroke>>{
                                {KeyStroke::typed("ş"), KeyStroke::typed("u")},
                                {KeyStroke::typed("c\u0327"), KeyStroke::typed("a")},
                            }));
}

}  // namespace
}  // namespace dotaru::fake
