#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "DotaruCore/DotaruPrograms.h"
#include "DotaruCore/ProcProcessIdentity.h"
#include "tests/fake/FakeProcessIdentity.h"

extern char** environ;

namespace dotaru {
namespace {

namespace fs = std::filesystem;

TEST(DotaruPrograms, TheEngineOfATrayIsInstalledInTheLibexecFolderOrBesideIt) {
  const struct {
    fs::path tray;
    std::vector<fs::path> engines;
  } cases[] = {
      {"/usr/bin/dotaru", {"/usr/libexec/dotaru-ibus-engine", "/usr/bin/dotaru-ibus-engine"}},
      {"/home/ayse/.local/bin/dotaru",
       {"/home/ayse/.local/libexec/dotaru-ibus-engine", "/home/ayse/.local/bin/dotaru-ibus-engine"}},
      {"/src/dotaru/build/bin/dotaru", {"/src/dotaru/build/libexec/dotaru-ibus-engine",
                                        "/src/dotaru/build/bin/dotaru-ibus-engine"}},
  };
  for (const auto& c : cases) EXPECT_EQ(DotaruPrograms::ibusEngines(c.tray), c.engines) << c.tray;
}

TEST(DotaruPrograms, TheTrayOfAnEngineIsInstalledInTheBinFolderOrBesideIt) {
  const struct {
    fs::path engine;
    std::vector<fs::path> trays;
  } cases[] = {
      {"/usr/libexec/dotaru-ibus-engine", {"/usr/bin/dotaru", "/usr/libexec/dotaru"}},
      {"/opt/dotaru/libexec/dotaru-ibus-engine", {"/opt/dotaru/bin/dotaru", "/opt/dotaru/libexec/dotaru"}},
      // A build tree: both in build/bin, where the installed place comes out the same.
      {"/src/dotaru/build/bin/dotaru-ibus-engine", {"/src/dotaru/build/bin/dotaru", "/src/dotaru/build/bin/dotaru"}},
  };
  for (const auto& c : cases) EXPECT_EQ(DotaruPrograms::trays(c.engine), c.trays) << c.engine;
  EXPECT_EQ(DotaruPrograms::installedTray().filename(), "dotaru");
  EXPECT_TRUE(DotaruPrograms::installedTray().is_absolute());
}

TEST(ProcessIdentity, AProcessRunsOneOfTheProgramsWhenItsExecutableIsAmongThem) {
  const test::FakeProcessIdentity identity(42, "/usr/libexec/dotaru-ibus-engine");
  const struct {
    std::int64_t pid;
    std::vector<fs::path> programs;
    bool runs;
  } cases[] = {
      {42, {"/usr/bin/dotaru-ibus-engine", "/usr/libexec/dotaru-ibus-engine"}, true},
      {42, {"/usr/libexec/../libexec/dotaru-ibus-engine"}, true},
      {42, {"/usr/bin/dotaru-ibus-engine"}, false},
      {42, {"", "dotaru-ibus-engine"}, false},
      {42, {}, false},
      {43, {"/usr/libexec/dotaru-ibus-engine"}, false},  // nobody
  };
  for (const auto& c : cases) EXPECT_EQ(identity.runsAnyOf(c.pid, c.programs), c.runs) << c.pid;
}

// A copy of sleep in a folder of the test's, started as processes of their own.
class ProcProcessIdentityTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("dotaru-identity-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "bin");
    program = dir / "bin" / "dotaru-sleep";
    fs::copy_file("/bin/sleep", program);
  }
  void TearDown() override {
    for (const pid_t child : children) stop(child);
    fs::remove_all(dir);
  }

  pid_t start(const fs::path& executable) {
    const std::string file = executable.string();
    char* argv[] = {const_cast<char*>(file.c_str()), const_cast<char*>("30"), nullptr};
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, file.c_str(), nullptr, nullptr, argv, environ), 0) << file;
    children.push_back(child);
    return child;
  }
  static void stop(pid_t child) {
    if (::kill(child, SIGKILL) == 0) ::waitpid(child, nullptr, 0);
  }

  fs::path dir, program;
  std::vector<pid_t> children;
  ProcProcessIdentity identity;
};

TEST_F(ProcProcessIdentityTest, TellsTheProgramAProcessWasStartedFrom) {
  fs::create_symlink(program, dir / "sleep-link");
  const pid_t child = start(dir / "sleep-link");  // started through a link: the file it names runs
  EXPECT_EQ(identity.executable(child), fs::canonical(program));
  EXPECT_TRUE(identity.runs(child, program));
  EXPECT_TRUE(identity.runs(child, dir / "sleep-link"));
  EXPECT_TRUE(identity.runs(child, dir / "bin" / ".." / "bin" / "dotaru-sleep"));
  EXPECT_FALSE(identity.runs(child, "/bin/sleep"));
  EXPECT_FALSE(identity.runs(child, dir / "bin" / "dotaru"));
  EXPECT_EQ(identity.executable(getpid()), fs::canonical("/proc/self/exe"));
}

// An upgrade replaces the file under a running program: it still runs what was installed there.
TEST_F(ProcProcessIdentityTest, AProgramWhoseFileWasReplacedStillRunsIt) {
  const pid_t child = start(program);
  fs::remove(program);
  EXPECT_EQ(identity.executable(child), fs::canonical(dir / "bin") / "dotaru-sleep");
  EXPECT_TRUE(identity.runs(child, program));
  fs::copy_file("/bin/true", program);
  EXPECT_TRUE(identity.runs(child, program));
}

TEST_F(ProcProcessIdentityTest, AProcessThatIsGoneIsNobody) {
  const pid_t child = start(program);
  stop(child);
  EXPECT_EQ(identity.executable(child), std::nullopt);
  EXPECT_FALSE(identity.runs(child, program));
  for (const std::int64_t pid : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{1} << 40})
    EXPECT_EQ(identity.executable(pid), std::nullopt) << pid;
}

}  // namespace
}  // namespace dotaru
