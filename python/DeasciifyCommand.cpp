#include "python/DeasciifyCommand.h"

#include "python/ModuleTable.h"
#include "tools/DeasciifyCommand.h"

namespace dotaru::python {

int runCommand(const std::vector<std::string>& arguments, std::string_view program, std::string_view version) {
  DeasciifyCommand::Program command;
  command.name = program;
  command.version = version;
  command.deasciifier = [](std::string& error) { return sharedDeasciifier(error); };
  command.dataCandidates = [] { return dataCandidates(); };
  return DeasciifyCommand::run(command, arguments);
}

}  // namespace dotaru::python
