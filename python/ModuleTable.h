#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "DotaruCore/Deasciifier.h"

namespace dotaru::python {

// The data folders the module reads, in order, found from where its own file is: the bundle in
// the package itself (a wheel's, or the build tree's link to the bundle of the executables),
// then, when the module was built for a prefix, the command-line program's under that prefix.
std::vector<std::filesystem::path> dataCandidates();

// The deasciifier the module shares, on the pattern table of the first data folder that exists.
// Read on first use, once, whichever thread asks first; any thread may call this without holding
// the interpreter lock.
//
// Null when the folder or the table is missing; error then says which, in the program's words.
const Deasciifier* sharedDeasciifier(std::string& error);

}  // namespace dotaru::python
