#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/core/CliRun.h"
#include "wordcheck/WordCheckDictionaries.h"

namespace {

using dotaru::test::CliRun;

CliRun run(const std::string& arguments, const std::string& input) { return dotaru::test::runCli(arguments, input); }

#define REQUIRE_DICTIONARIES()                                                      \
  if (const std::string why = dotaru::WordCheckDictionaries::unavailableReason(); \
      !why.empty())                                                                 \
  GTEST_SKIP() << why

TEST(WordCheckCli, ChecksWordsOnlyWhenAsked) {
  REQUIRE_DICTIONARIES();
  const std::string text = "Calc ve Impress, ontanimli deger ile onizleme acar. URL ve API.\n";
  EXPECT_EQ(run("", text).out, "Çalç ve İmpress, ontanımlı değer ile onizleme acar. ÜRL ve APİ.\n");
  const CliRun checked = run("--check-words", text);
  EXPECT_EQ(checked.status, 0);
  EXPECT_EQ(checked.out, "Çalç ve Impress, öntanımlı değer ile önizleme açar. URL ve API.\n");
  EXPECT_EQ(checked.err, "");
}

TEST(WordCheckCli, GivesTheSameBytesOnAnyNumberOfThreads) {
  REQUIRE_DICTIONARIES();
  std::string text;
  for (int i = 0; text.size() < (3u << 20); ++i)
    text += "Bu ontanimli ayar, onizleme penceresinde acar; Impress " + std::to_string(i) +
            " slayti izgara uzerinde gosterir.\n";
  const std::string one = run("--check-words --jobs 1", text).out;
  EXPECT_NE(one.find("öntanımlı"), std::string::npos);
  for (const char* jobs : {"2", "5", "16"}) EXPECT_EQ(run(std::string("--check-words --jobs ") + jobs, text).out, one);
}

TEST(WordCheckCli, RefusesToCheckAnAsciifiedText) {
  const CliRun both = run("--check-words --asciify", "acar\n");
  EXPECT_EQ(both.status, 2);
  EXPECT_NE(both.err.find("--check-words cannot be combined with --asciify"), std::string::npos);
  EXPECT_EQ(both.out, "");
}

}  // namespace
