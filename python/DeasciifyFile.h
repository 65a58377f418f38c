#pragma once

#include <cstddef>
#include <string>

#include "DotaruCore/Deasciifier.h"
#include "DotaruCore/WordChooser.h"

namespace dotaru::python {

// How deasciifying a file ended.
struct FileOutcome {
  enum class Kind { done, cannotRead, cannotWrite, invalidUtf8, sameFile };
  Kind kind = Kind::done;
  int error = 0;           // cannotRead, cannotWrite: the errno
  std::size_t offset = 0;  // invalidUtf8: the byte offset of the first invalid byte in the source
};

// Writes the file source deasciified to the file target, a read at a time, in bounded memory and
// with the command-line program's output: on invalid UTF-8 or a read error, target holds the
// text before it, deasciified as if the text ended there. A target that is the source itself is
// refused before it is opened: opening it for writing would empty the source. check: the word
// check's chooser, for --check-words's output; null for none.
FileOutcome deasciifyFile(const Deasciifier& deasciifier, const std::string& source, const std::string& target,
                          const WordChooser* check = nullptr);

}  // namespace dotaru::python
