#include "python/DeasciifyCommand.h"

#include <memory>

#include "python/ModuleTable.h"
#include "python/ModuleWordCheck.h"
#include "python/ThreadWordCheck.h"
#include "tools/DeasciifyCommand.h"

namespace dotaru::python {
namespace {

// --check-words over the dictionaries the module shares.
class CommandWordCheck final : public DeasciifyCommand::WordCheck {
 public:
  explicit CommandWordCheck(const WordChooser& chooser) : check_(chooser) {}
  WordCheckStream& stream() override { return check_.stream(); }

 private:
  ThreadWordCheck check_;
};

}  // namespace

int runCommand(const std::vector<std::string>& arguments, std::string_view program, std::string_view version) {
  DeasciifyCommand::Program command;
  command.name = program;
  command.version = version;
  command.deasciifier = [](std::string& error) { return sharedDeasciifier(error); };
  command.dataCandidates = [] { return dataCandidates(); };
  command.loadWordCheck = [](std::string& whyNot) -> std::unique_ptr<DeasciifyCommand::WordCheck> {
    const ModuleWordCheck* shared = ModuleWordCheck::shared(whyNot);
    if (!shared) return nullptr;
    return std::make_unique<CommandWordCheck>(shared->chooser());
  };
  return DeasciifyCommand::run(command, arguments);
}

}  // namespace dotaru::python
