/*
 * Resolves a data file in two steps: firstExisting settles on one folder, then the file is read as
 * text or handed to a caller's loader. findText and open report failure through their error
 * string, and readTextOrStop and openOrStop wrap them and pass that string to stop. Nothing is
 * cached, so each call checks the folders again.
 */
#include "DotaruCore/DataFolder.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "DotaruCore/Text.h"

namespace dotaru::DataFolder {
namespace {

std::filesystem::path executableDir() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace

void stop(std::string_view message) {
  std::cerr << message << std::endl;
  std::exit(1);
}

std::vector<std::filesystem::path> candidates(const std::filesystem::path& executableDir) {
  // For an executable in /opt/x/bin the first entry starts with /opt/x/bin/.. and is not
  // normalised; the file system resolves the dots on access.
  return {
      executableDir / ".." / DOTARU_INSTALL_DATA_DIR / name,
      executableDir / name,
      std::filesystem::path(DOTARU_BUILD_BUNDLE_DIR),
  };
}

std::vector<std::filesystem::path> candidates() { return candidates(executableDir()); }

std::optional<std::filesystem::path> firstExisting(const std::vector<std::filesystem::path>& candidates) {
  for (const auto& candidate : candidates) {
    std::error_code error;
    // With an error code the check returns false instead of throwing, so a folder that cannot be
    // examined is skipped like an absent one.
    if (std::filesystem::is_directory(candidate, error)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> readText(const std::filesystem::path& folder, std::string_view fileName) {
  std::ifstream in(folder / fileName, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream contents;
  contents << in.rdbuf();
  // An empty file sets the fail bit on contents, not on in, so it is not taken for a read error
  // here.
  if (in.bad()) return std::nullopt;
  std::string text = std::move(contents).str();
  if (!text::isValidUtf8(text)) return std::nullopt;
  return text;
}

std::optional<std::string> findText(const std::vector<std::filesystem::path>& candidates, std::string_view fileName,
                                    std::string& error) {
  const auto folder = firstExisting(candidates);
  if (!folder) {
    error = missingMessage;
    return std::nullopt;
  }
  // The choice of folder is final: a file missing from it is not looked for in later candidates.
  auto contents = readText(*folder, fileName);
  if (!contents) error = std::string(fileName) + " missing from the DotaruCore bundle";
  return contents;
}

std::string readTextOrStop(const std::vector<std::filesystem::path>& candidates, std::string_view fileName) {
  std::string error;
  auto contents = findText(candidates, fileName, error);
  // stop does not return, so the dereference below always has a value.
  if (!contents) stop(error);
  return std::move(*contents);
}

bool open(const std::vector<std::filesystem::path>& candidates, std::string_view fileName,
          const std::function<bool(const std::filesystem::path&)>& load, std::string& error) {
  const auto folder = firstExisting(candidates);
  if (!folder) {
    error = missingMessage;
    return false;
  }
  // On success error is left untouched, so callers must go by the result.
  if (load(*folder / fileName)) return true;
  error = std::string(fileName) + " missing from the DotaruCore bundle";
  return false;
}

void openOrStop(const std::vector<std::filesystem::path>& candidates, std::string_view fileName,
                const std::function<bool(const std::filesystem::path&)>& load) {
  std::string error;
  if (!open(candidates, fileName, load, error)) stop(error);
}

}  // namespace dotaru::DataFolder
