#include "python/ModuleTable.h"

#include <dlfcn.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "DotaruCore/DataFolder.h"
#include "DotaruCore/PatternTable.h"

namespace dotaru::python {
namespace {

// The folder of the shared object this function is in: the interpreter's executable says
// nothing about where the module was installed.
std::filesystem::path moduleDir() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&moduleDir), &info) == 0 || !info.dli_fname) return {};
  std::error_code error;
  // Resolving symbolic links gives the folder of the real file; if that fails, the path as the
  // loader reported it is used.
  const auto file = std::filesystem::canonical(info.dli_fname, error);
  return error ? std::filesystem::path(info.dli_fname).parent_path() : file.parent_path();
}

// The order of the members matters: they are destroyed last to first, so the deasciifier goes
// before the table it was built on.
struct Loaded {
  std::unique_ptr<const PatternTable> table;
  std::unique_ptr<const Deasciifier> deasciifier;
  std::string error;
};

Loaded load() {
  Loaded loaded;
  loaded.table = PatternTable::load(dataCandidates(), loaded.error);
  if (loaded.table) loaded.deasciifier = std::make_unique<const Deasciifier>(*loaded.table);
  return loaded;
}

}  // namespace

std::vector<std::filesystem::path> dataCandidates() {
  const auto dir = moduleDir();
  std::vector<std::filesystem::path> candidates{dir / DataFolder::name};
#ifdef DOTARU_PYTHON_DATA_DIR
  candidates.push_back(dir / DOTARU_PYTHON_DATA_DIR);
#endif
  return candidates;
}

const Deasciifier* sharedDeasciifier(std::string& error) {
  static const Loaded loaded = load();
  error = loaded.error;
  return loaded.deasciifier.get();
}

}  // namespace dotaru::python
