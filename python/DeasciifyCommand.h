#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dotaru::python {

// dotaru-deasciify inside the module, for `python -m dotaru`: the same options, output, messages
// and exit status, with program standing for the program's name in its messages. Reads the files
// (or standard input) and writes standard output and standard error itself, through the C
// library's streams. Returns the exit status.
int runCommand(const std::vector<std::string>& arguments, std::string_view program, std::string_view version);

}  // namespace dotaru::python
