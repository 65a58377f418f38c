#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "DotaruCore/AppCatalog.h"

namespace {

using dotaru::AppEntry;

// 500 applications with names like a real desktop's: English and Turkish words, a few made of
// two words, some with Turkish letters and capitals.
std::vector<AppEntry> installedApps() {
  const std::vector<std::string> first = {"Firefox",   "Thunderbird", "Visual Studio", "LibreOffice", "GNOME",
                                          "Krita",     "Inkscape",    "Müzik",         "Fotoğraf",    "Takvim",
                                          "Haritalar", "Çizim",       "Şifreler",      "Öğrenci",     "İndirme",
                                          "Dosyalar",  "Terminal",    "Spotify",       "Slack",       "Zoom",
                                          "Blender",   "Steam",       "Signal",        "Telegram",    "Okular"};
  const std::vector<std::string> second = {"",          " Editor",   " Viewer", " Manager", " Studio",  " Yöneticisi",
                                           " Oynatıcı", " Ayarları", " Code",   " Player",  " Notları", " Tools",
                                           " Monitor",  " Kayıt",    " Pro",    " Lite",    " Beta",    " Desktop",
                                           " Çevirmen", " Sync"};
  std::vector<AppEntry> apps;
  for (std::size_t i = 0; apps.size() < 500; ++i) {
    // The first word changes on each step and the second after a full round of first words, so 25
    // times 20 gives 500 distinct pairs. For example, i = 27 picks first[2] and second[1], "Visual
    // Studio Editor".
    const std::string name = first[i % first.size()] + second[(i / first.size()) % second.size()];
    const std::string id = "org.example.app" + std::to_string(i);
    apps.push_back({id, name, "/usr/share/applications/" + id + ".desktop"});
  }
  return apps;
}

// Every 25th application enabled, and two that are no longer installed.
std::map<std::string, std::string> enabledApps(const std::vector<AppEntry>& installed) {
  std::map<std::string, std::string> enabled;
  // The step equals the number of first words, so the 20 entries taken here are all "Firefox"
  // names.
  for (std::size_t i = 0; i < installed.size(); i += 25) enabled[installed[i].bundleID] = installed[i].name;
  enabled["org.example.gone1"] = "Eski Uygulama";
  enabled["org.example.gone2"] = "Old Tool";
  return enabled;
}

void rows(benchmark::State& state, const char* query) {
  const std::vector<AppEntry> installed = installedApps();
  const std::map<std::string, std::string> enabled = enabledApps(installed);
  std::size_t count = 0;
  for (auto _ : state) {
    // Not const: Google Benchmark 1.8 and later deprecate DoNotOptimize of a const value.
    auto result = dotaru::AppCatalog::rows(installed, enabled, query);
    count = result.size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["rows"] = static_cast<double>(count);
}

}  // namespace

BENCHMARK_CAPTURE(rows, OneLetterQuery, "a")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(rows, TurkishLetterQuery, "ö")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(rows, EmptyQuery, "")->Unit(benchmark::kMicrosecond);
