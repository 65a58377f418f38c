#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "DotaruCore/Deasciifier.h"
#include "tests/core/CliRun.h"

namespace {

using dotaru::test::CliRun;

CliRun run(const std::string& arguments, const std::string& input, const std::string& output = "") {
  return dotaru::test::runCli(arguments, input, output);
}

class TempFile {
 public:
  // Two files alive in the same test need different names, since the test name is the only other
  // part of the path.
  TempFile(const std::string& contents, const std::string& name)
      : path_(std::filesystem::temp_directory_path() /
              (name + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::ofstream(path_, std::ios::binary) << contents;
  }
  ~TempFile() { std::filesystem::remove(path_); }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace

TEST(DeasciifyCli, DeasciifiesStandardInput) {
  const CliRun r = run("", "nasilsin omer\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "nasılsın ömer\n");
  EXPECT_EQ(r.err, "");
}

TEST(DeasciifyCli, AsciifiesOnRequest) {
  EXPECT_EQ(run("--asciify", "Nasılsın Ömer? İYİ\n").out, "Nasilsin Omer? IYI\n");
}

TEST(DeasciifyCli, ReadsNamedFilesAsOneText) {
  const TempFile a("cok gu", "dotaru-cli-a"), b("zel\n", "dotaru-cli-b");
  // The pieces join with nothing between them: "cok gu" + "bir " + "zel\n" reads as "cok gubir
  // zel\n". The "-" stands for standard input.
  const CliRun r = run(a.path() + " - " + b.path(), "bir ");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "çok gübir zel\n");
}

TEST(DeasciifyCli, MissingFileStopsBeforeWritingAnything) {
  const TempFile a("cok guzel\n", "dotaru-cli-present");
  // The first file is readable, yet nothing of it may come out, so the program has to open every
  // operand before it writes.
  const CliRun r = run(a.path() + " /nonexistent/dotaru-missing", "");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("/nonexistent/dotaru-missing"), std::string::npos) << r.err;
}

// A read that fails after the files were opened (a folder) ends the text there: what came
// before is final, so it is written in full before the error.
TEST(DeasciifyCli, AFileThatFailsWhileReadingComesAfterAllTheTextBeforeIt) {
  const std::string text = "Turkiye'nin baskenti Ankara'dir; cok guzel bir sehir. Istanbul'da yasiyorum ve aci";
  const TempFile a(text, "dotaru-cli-before");
  const std::string folder = std::filesystem::temp_directory_path().string();
  // The file is named again after the folder; its second copy must not appear in the output.
  const CliRun r = run(a.path() + " " + folder + " " + a.path(), "");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, dotaru::Deasciifier(dotaru::PatternTable::shared()).convert(text));
  EXPECT_NE(r.err.find(folder), std::string::npos) << r.err;
}

TEST(DeasciifyCli, EveryWriteErrorIsReportedWithAFailingStatus) {
  const struct {
    std::string arguments, input;
  } cases[] = {
      {"--help", ""},
      {"--version", ""},
      {"", "cok guzel\n"},
      {"--asciify", "çok güzel\n"},
      {"", "cok guzel \xFF"},  // the invalid-input path
  };
  for (const auto& c : cases) {
    // On Linux, writes to /dev/full fail for lack of space. Output this short may fail only when
    // it is flushed at the end, so that error has to be noticed too.
    const CliRun r = run(c.arguments, c.input, "/dev/full");
    // The invalid-input case also expects 1 here and not 2: the failed write decides the status.
    EXPECT_EQ(r.status, 1) << c.arguments << " " << c.input;
    EXPECT_NE(r.err.find("cannot write the output"), std::string::npos) << r.err;
  }
}

TEST(DeasciifyCli, InvalidUtf8NamesTheOffsetAndWritesOnlyWhatCameBefore) {
  const struct {
    std::string input;
    std::size_t offset;
  } cases[] = {
      {"cok guzel \xFF bir gun", 10},
      {"cok guzel \xC3", 10},          // the text ends inside a character
      {"cok guzel \xE2\x28\xA1", 10},  // a broken sequence
      {std::string(3 << 20, 'a') + "\x80", 3 << 20},  // beyond the first read
  };
  // "cok guzel " is 10 bytes long, so the first bad byte is at offset 10; for a broken sequence
  // the offset is that of its first byte.
  for (const auto& c : cases) {
    const CliRun r = run("", c.input);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("byte offset " + std::to_string(c.offset)), std::string::npos) << r.err;
    const dotaru::Deasciifier d(dotaru::PatternTable::shared());
    EXPECT_EQ(r.out, d.convert(c.input.substr(0, c.offset)));
  }
}

TEST(DeasciifyCli, StreamsLargeInputsWithTheSameResultAsConvert) {
  std::mt19937 random(3);
  const char* words[] = {"cok", "guzel", "bir", "gun", "ogrenciler", "Istanbul'da", "yasiyorum", "ılık", "su",
                         "\n",  "...",   "-",   "c\xCC\xA7", "İyi"};
  std::string text;
  while (text.size() < (5u << 20)) {
    // Both bounds are inclusive, so 13 is the index of the last of the 14 words and has to follow
    // the array.
    text += words[std::uniform_int_distribution<int>(0, 13)(random)];
    text += ' ';
  }
  const dotaru::Deasciifier d(dotaru::PatternTable::shared());
  const std::string expected = d.convert(text);
  // The default thread count, one thread, and more threads than batches in flight.
  for (const char* jobs : {"", "--jobs 1", "--jobs=3"}) {
    const CliRun r = run(jobs, text);
    EXPECT_EQ(r.status, 0) << jobs;
    // Compared inside EXPECT_TRUE so that a mismatch does not print texts of 5 MiB.
    EXPECT_TRUE(r.out == expected) << jobs;
  }
}

TEST(DeasciifyCli, AnswersHelpVersionAndBadOptions) {
  EXPECT_NE(run("--help", "").out.find("Usage: dotaru-deasciify"), std::string::npos);
  EXPECT_EQ(run("--version", "").out.rfind("dotaru-deasciify ", 0), 0u);
  EXPECT_NE(run("--help", "").out.find("--jobs N"), std::string::npos);
  // A job count is refused when it is 0, 65, not a number or left out.
  for (const char* arguments : {"--frobnicate", "--jobs 0", "--jobs x", "--jobs=65", "--jobs"}) {
    const CliRun bad = run(arguments, "");
    EXPECT_EQ(bad.status, 2) << arguments;
    EXPECT_NE(bad.err.find("Try 'dotaru-deasciify --help'"), std::string::npos) << arguments;
  }
}
