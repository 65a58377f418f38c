#pragma once

#include <optional>
#include <string>

#include <QStringList>

#include "Dotaru/platform/InstanceRequest.h"

namespace dotaru {

// The command line of `dotaru`: what this launch asks for.
//   dotaru                  start, or show the running one's window
//   dotaru --toggle         switch correction on or off
//   dotaru --show SECTION   open a section of the main window
class CommandLine {
 public:
  enum class Outcome { run, help, version, usageError };

  struct Result {
    Outcome outcome = Outcome::run;
    // With run: nothing for a plain launch.
    std::optional<InstanceRequest> request;
    // With help and version: the text for standard output; with usageError: the message.
    std::string text;
  };

  // arguments[0] is the program.
  static Result parse(const QStringList& arguments);
  // Prints a result other than run (help and version to standard output, an error to standard
  // error) and gives the exit status.
  static int print(const Result& result);
  // What a later launch without a request asks of the running one.
  static InstanceRequest plainLaunch() { return {InstanceRequest::Kind::show, {}}; }
};

}  // namespace dotaru
