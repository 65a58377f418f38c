#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dotaru {

// The folder the engine reads its data from (the pattern table), found from where the running
// executable is: installed under the prefix's share/dotaru, or beside the executables of a build.
namespace DataFolder {

inline constexpr std::string_view name = "Dotaru_DotaruCore.bundle";
inline constexpr std::string_view missingMessage = "unable to find bundle named Dotaru_DotaruCore";

// The folders tried, in order: installed beside the executable's prefix, next to the
// executable, then the build tree.
std::vector<std::filesystem::path> candidates(const std::filesystem::path& executableDir);
// The candidates for the running program, whose executable /proc/self/exe names (the working
// folder stands in when it cannot be read).
std::vector<std::filesystem::path> candidates();
// The first candidate folder that exists; nothing when none does.
std::optional<std::filesystem::path> firstExisting(const std::vector<std::filesystem::path>& candidates);

// A file of the folder; nothing when it is missing or not UTF-8.
std::optional<std::string> readText(const std::filesystem::path& folder, std::string_view fileName);
// The file from the first candidate that exists. Without the folder or the file: nothing, and
// error says which is missing, in the words the program stops with.
std::optional<std::string> findText(const std::vector<std::filesystem::path>& candidates, std::string_view fileName,
                                    std::string& error);
// The file from the first candidate that exists. Without the folder or the file the program
// cannot work: it stops with findText's message.
std::string readTextOrStop(const std::vector<std::filesystem::path>& candidates, std::string_view fileName);
// The same for a file that load opens itself (to map it, say): a file it cannot open or refuses
// (damaged, of another version) counts as missing. False, with error in findText's words, when
// the folder or the file is missing.
bool open(const std::vector<std::filesystem::path>& candidates, std::string_view fileName,
          const std::function<bool(const std::filesystem::path&)>& load, std::string& error);
// The same, stopping the program with that message.
void openOrStop(const std::vector<std::filesystem::path>& candidates, std::string_view fileName,
                const std::function<bool(const std::filesystem::path&)>& load);
// Writes the message to standard error and ends the program.
[[noreturn]] void stop(std::string_view message);

}  // namespace DataFolder
}  // namespace dotaru
