#pragma once

#include <string>

#include "DotaruCore/Deasciifier.h"

namespace dotaru::python {

// The deasciifier the module shares, on the pattern table of the data folder found from where the
// module's own file is: installed, the data folder of the command-line program; in a build tree,
// the bundle beside the module. Read on first use, once, whichever thread asks first; any thread
// may call this without holding the interpreter lock.
//
// Null when the folder or the table is missing; error then says which, in the program's words.
const Deasciifier* sharedDeasciifier(std::string& error);

}  // namespace dotaru::python
