#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dotaru {

class Deasciifier;
class WordCheckStream;

// The command line of dotaru-deasciify, for the program itself and for `python -m dotaru`: the
// same options, output, messages and exit status, with the program's own name in its messages.
// Reads the files (or standard input) and writes standard output and standard error through the
// C library's streams.
namespace DeasciifyCommand {

// The word check, loaded for --check-words: what applies it to the deasciified text.
class WordCheck {
 public:
  virtual ~WordCheck() = default;
  virtual WordCheckStream& stream() = 0;
};

struct Program {
  std::string name;  // in messages
  std::string version;
  // The shared deasciifier; null, with error in the program's words, when its data is missing.
  std::function<const Deasciifier*(std::string& error)> deasciifier;
  // Where the pattern data is looked for, for --version.
  std::function<std::vector<std::filesystem::path>()> dataCandidates;
  // Loads the word check; null, with the reason, when it cannot work here. Empty: not built in.
  std::function<std::unique_ptr<WordCheck>(std::string& whyNot)> loadWordCheck;
};

// Runs the command with its arguments (without the program's name); gives the exit status.
int run(const Program& program, const std::vector<std::string>& arguments);

}  // namespace DeasciifyCommand
}  // namespace dotaru
