#pragma once

// Things that can stand where the settings file should be, for the suites that read it, and a
// watchdog for reads that might never return.

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "DotaruCore/BoundedFile.h"
#include "DotaruCore/BoundedJson.h"

namespace dotaru::test {

struct StrangeSettingsFile {
  std::string name;
  // Puts it at `file`.
  std::function<void(const std::filesystem::path& file)> make;
  // Bad JSON in a regular file, which the tray moves aside; otherwise no file that can be read,
  // left where it is.
  bool badJson;
  // Part of the error that says what is wrong.
  std::string said;
};

// An object holding arrays nested `levels` deep in all.
inline std::string nestedJson(int levels) {
  return "{\"a\":" + std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
}

inline std::vector<StrangeSettingsFile> strangeSettingsFiles() {
  namespace fs = std::filesystem;
  const auto write = [](std::string text) {
    return [text](const fs::path& file) { std::ofstream(file, std::ios::binary) << text; };
  };
  return {
      {"Fifo", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, false, "a FIFO"},
      {"LinkToDevZero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }, false,
       "a character device"},
      {"LinkToDevUrandom", [](const fs::path& file) { fs::create_symlink("/dev/urandom", file); }, false,
       "a character device"},
      {"Folder", [](const fs::path& file) { fs::create_directory(file); }, false, "a folder"},
      // Valid JSON, refused for its size alone.
      {"Oversized", write("{\"dotaru.isOn\": false}" + std::string(BoundedFile::maxBytes, ' ')), false,
       "larger than 8 MiB"},
      {"InvalidUtf8", write("{\"dotaru.isOn\": false, \"a\": \"\xC3\x28\"}"), true, "UTF-8"},
      {"NestedTooDeep", write(nestedJson(BoundedJson::maxDepth + 1)), true, "nested more than 64"},
  };
}

inline std::string strangeFileName(const testing::TestParamInfo<StrangeSettingsFile>& info) { return info.param.name; }

// Runs `work` on a thread of its own; when it has not returned within `limit`, the test fails
// and the program ends, since nothing can stop a thread stuck in a read.
inline void returnsWithin(std::chrono::seconds limit, std::function<void()> work) {
  std::packaged_task<void()> task(std::move(work));
  auto done = task.get_future();
  std::thread thread(std::move(task));
  if (done.wait_for(limit) != std::future_status::ready) {
    ADD_FAILURE() << "did not return within " << limit.count() << " s";
    std::fflush(nullptr);
    std::_Exit(1);
  }
  thread.join();
  done.get();  // rethrows what it threw
}

}  // namespace dotaru::test
