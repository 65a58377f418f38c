#pragma once

#include <pybind11/pybind11.h>

#include <memory>

#include "DotaruCore/DeasciifyStream.h"
#include "DotaruCore/WordChooser.h"
#include "python/ThreadWordCheck.h"

namespace dotaru::python {

// Deasciifies an iterable of str chunks into an iterator of str pieces whose concatenation is the
// deasciified concatenation of the chunks. Pieces come about a batch at a time, so memory stays
// bounded whatever the length of the whole text.
class ChunkIterator {
 public:
  // check: the word check's chooser, copied; null for none.
  ChunkIterator(const Deasciifier& deasciifier, pybind11::iterator chunks, const WordChooser* check = nullptr);

  // The next non-empty piece; raises StopIteration after the last.
  pybind11::str next();

 private:
  pybind11::iterator chunks_;
  DeasciifyStream stream_;
  std::unique_ptr<ThreadWordCheck> check_;
  bool finished_ = false;
  bool busy_ = false;  // a thread is inside next(), which may release the interpreter lock
};

}  // namespace dotaru::python
