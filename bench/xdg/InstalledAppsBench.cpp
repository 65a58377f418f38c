// Scanning the applications folders: 500 desktop entries, each the size of a real one
// (translations of Name, GenericName, Comment and Keywords in 40 languages, one action group).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "Dotaru/xdg/InstalledAppsScanner.h"

namespace {
namespace fs = std::filesystem;

constexpr int entryCount = 500;

std::string entryText(int i) {
  static const char* languages[] = {"ar", "be", "bg", "ca", "cs", "da", "de", "el", "en_GB", "eo",
                                    "es", "et", "eu", "fa", "fi", "fr", "gl", "he", "hr", "hu",
                                    "id", "it", "ja", "ko", "lt", "lv", "nb", "nl", "pl", "pt",
                                    "pt_BR", "ro", "ru", "sk", "sl", "sr", "sv", "tr", "uk", "zh_CN"};
  std::string text = "# Generated for the benchmark\n[Desktop Entry]\nType=Application\nVersion=1.0\n";
  text += "Name=Application " + std::to_string(i) + "\n";
  for (const char* key : {"Name", "GenericName", "Comment", "Keywords"})
    for (const char* language : languages)
      text += std::string(key) + "[" + language + "]=" + key + " " + std::to_string(i) + " in " + language + "\n";
  text += "Exec=app" + std::to_string(i) + " %U\nIcon=app" + std::to_string(i) + "\nTerminal=false\n";
  text += "Categories=Utility;\nStartupNotify=true\nMimeType=text/plain;\n";
  if (i % 50 == 0) text += "NoDisplay=true\n";
  text += "\n[Desktop Action new-window]\nName=New Window\nExec=app" + std::to_string(i) + " --new-window\n";
  return text;
}

// Two folders as on a desktop: most entries in the system's, a few overridden in the user's.
struct Folders {
  Folders() {
    root = fs::temp_directory_path() / ("dotaru-bench-" + std::to_string(::getpid()));
    list = {(root / "home/applications").string(), (root / "usr/applications").string()};
    fs::create_directories(list[0]);
    fs::create_directories(list[1] + "/kde");
    for (int i = 0; i < entryCount; ++i) {
      const bool user = i % 25 == 0, nested = i % 10 == 1;
      const std::string folder = user ? list[0] : nested ? list[1] + "/kde" : list[1];
      std::ofstream(folder + "/org.example.App" + std::to_string(i) + ".desktop") << entryText(i);
    }
  }
  ~Folders() { fs::remove_all(root); }

  fs::path root;
  std::vector<std::string> list;
};

const Folders& folders() {
  static const Folders instance;
  return instance;
}

// Reading every file: the first scan at start.
void BM_FirstScan(benchmark::State& state) {
  std::vector<dotaru::AppEntry> apps;
  for (auto _ : state) {
    dotaru::DesktopEntryScan scan({"tr_TR", "tr"});
    apps = dotaru::InstalledAppsScanner::installedApps(scan, folders().list);
    benchmark::DoNotOptimize(apps.data());
  }
  // The applications of the Apps list: NoDisplay ones are kept for naming windows only.
  state.counters["apps"] =
      static_cast<double>(std::count_if(apps.begin(), apps.end(), [](const auto& app) { return app.listed; }));
}
BENCHMARK(BM_FirstScan)->Unit(benchmark::kMillisecond);

// A rescan after a change elsewhere: every file checked, none read again.
void BM_RescanUnchanged(benchmark::State& state) {
  dotaru::DesktopEntryScan scan({"tr_TR", "tr"});
  dotaru::InstalledAppsScanner::installedApps(scan, folders().list);
  for (auto _ : state) benchmark::DoNotOptimize(dotaru::InstalledAppsScanner::installedApps(scan, folders().list));
  state.counters["files read"] = static_cast<double>(scan.filesRead());
}
BENCHMARK(BM_RescanUnchanged)->Unit(benchmark::kMillisecond);

}  // namespace
