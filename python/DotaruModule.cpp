// dotaru: the Dotaru engine for Python. Each call copies its text in and its result out while
// holding the interpreter lock and does the work without it, so threads run side by side.

#include <pybind11/pybind11.h>

#include <cerrno>
#include <stdexcept>
#include <string>

#include "DotaruCore/Deasciifier.h"
#include "python/ChunkIterator.h"
#include "python/DeasciifyFile.h"
#include "python/ModuleTable.h"

namespace py = pybind11;
using dotaru::Deasciifier;

namespace {

// The shared deasciifier, loaded without the interpreter lock; a missing table raises
// RuntimeError with the command-line program's message.
template <typename Work>
auto withDeasciifier(Work work) {
  // These three stand outside the block below because they outlive the lock's release: the result
  // and the error are used once the lock is held again.
  std::string error;
  const Deasciifier* deasciifier = nullptr;
  // The result type is taken from what work returns for a deasciifier. It is made empty first and
  // assigned later, so that type must be default-constructible.
  decltype(work(std::declval<const Deasciifier&>())) result{};
  {
    // Until the end of this block the thread doesn't hold the interpreter lock, so work may use
    // C++ data only and touch no Python object. Leaving the block takes the lock back, also when
    // work throws.
    py::gil_scoped_release release;
    deasciifier = dotaru::python::sharedDeasciifier(error);
    if (deasciifier) result = work(*deasciifier);
  }
  // pybind11 turns a std::runtime_error into Python's RuntimeError. Work has not run in this case.
  if (!deasciifier) throw std::runtime_error(error);
  return result;
}

// A lone surrogate has no UTF-8: UnicodeEncodeError, as str.encode raises.
std::string utf8(const py::str& text) {
  Py_ssize_t size = 0;
  // The bytes belong to the str object, so they are copied before the lock is given up. The size
  // is passed along because a Python string may hold NUL characters, at which a plain C string
  // would end.
  const char* bytes = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
  if (!bytes) throw py::error_already_set();
  return std::string(bytes, static_cast<std::size_t>(size));
}

py::str deasciify(const py::str& text) {
  const std::string in = utf8(text);
  return py::str(withDeasciifier([&](const Deasciifier& d) { return d.convert(in); }));
}

// Takes no pattern table, so it releases the lock itself instead of going through withDeasciifier,
// and it works even when the data folder is missing.
py::str asciify(const py::str& text) {
  const std::string in = utf8(text);
  std::string out;
  {
    py::gil_scoped_release release;
    out = Deasciifier::asciify(in);
  }
  return py::str(out);
}

py::str correctWord(const py::str& word, const py::str& left, const py::str& right) {
  const std::string w = utf8(word), l = utf8(left), r = utf8(right);
  return py::str(withDeasciifier([&](const Deasciifier& d) { return d.correctWord(w, l, r); }));
}

dotaru::python::ChunkIterator deasciifyChunks(const py::object& chunks) {
  // Something that isn't iterable raises TypeError here, before the table is loaded.
  py::iterator it = py::iter(chunks);
  // Returning the address gets the shared deasciifier out of withDeasciifier, whose result must be
  // default-constructible, as a reference is not. The object is held in a static, so the reference
  // outlasts this call.
  const Deasciifier& d = *withDeasciifier([](const Deasciifier& d) { return &d; });
  return dotaru::python::ChunkIterator(d, std::move(it));
}

[[noreturn]] void raiseOsError(int error, const py::object& path) {
  // The Python call below reads the error number from errno and picks the matching subclass of
  // OSError: ENOENT gives FileNotFoundError, for instance.
  errno = error;
  PyErr_SetFromErrnoWithFilenameObject(PyExc_OSError, path.ptr());
  throw py::error_already_set();
}

void deasciifyFile(const py::object& source, const py::object& target) {
  const auto os = py::module_::import("os");
  // fspath takes str, bytes or a path object and raises TypeError for anything else. Its results
  // are kept for the error messages, while the encoded names go to the C++ side.
  const py::object sourcePath = os.attr("fspath")(source), targetPath = os.attr("fspath")(target);
  const std::string sourceName = os.attr("fsencode")(sourcePath).cast<std::string>();
  const std::string targetName = os.attr("fsencode")(targetPath).cast<std::string>();
  using Kind = dotaru::python::FileOutcome::Kind;
  const auto outcome = withDeasciifier(
      [&](const Deasciifier& d) { return dotaru::python::deasciifyFile(d, sourceName, targetName); });
  switch (outcome.kind) {
    case Kind::done:
      return;
    case Kind::cannotRead:
      // No break is needed after this call or the next one: raiseOsError does not return.
      raiseOsError(outcome.error, sourcePath);
    case Kind::cannotWrite:
      raiseOsError(outcome.error, targetPath);
    case Kind::invalidUtf8:
      // The path may be bytes, so fsdecode makes it a str for the message. The offset counts
      // bytes, not characters: a bad byte right after "şx" is at offset 3, as ş takes two bytes.
      throw py::value_error(std::string(py::str(os.attr("fsdecode")(sourcePath))) + ": invalid UTF-8 at byte offset " +
                            std::to_string(outcome.offset) + "; the output stops before it");
    case Kind::sameFile:
      throw py::value_error(std::string(py::str(os.attr("fsdecode")(targetPath))) +
                            ": the target is the source file; writing it would empty the source");
  }
}

}  // namespace

PYBIND11_MODULE(dotaru, m) {
  m.doc() =
      "Turkish letters for ASCII-typed Turkish text: \"nasilsin omer\" becomes \"nasılsın ömer\".\n\n"
      "The functions release the interpreter lock while they work: threads and process pools scale.";
  m.def("deasciify", &deasciify, py::arg("text"),
        "The text with the letters c, g, i, o, s and u turned into ç, ğ, ı, ö, ş and ü (and their\n"
        "capitals) where the surrounding letters call for it.\n"
        "Raises RuntimeError when the pattern data is missing.");
  m.def("asciify", &asciify, py::arg("text"),
        "The text with ç ğ ı İ ö ş ü (and capitals) replaced by c g i I o s u.");
  m.def("correct_word", &correctWord, py::arg("word"), py::arg("left") = py::str(""), py::arg("right") = py::str(""),
        "The word deasciified, the text left and right of it taken as its context.");
  m.def("deasciify_file", &deasciifyFile, py::arg("source"), py::arg("target"),
        "Writes the UTF-8 file source deasciified to the file target, in bounded memory, exactly as\n"
        "dotaru-deasciify does. Raises OSError when a file cannot be read or written and ValueError\n"
        "on invalid UTF-8 (target then holds the text before it) or when target is source.");
  m.def("deasciify_chunks", &deasciifyChunks, py::arg("chunks"),
        "An iterator over the deasciified text of an iterable of str chunks (lines of a file, for\n"
        "example), in pieces of about 64 KiB; joined, they equal deasciify of the joined chunks.");
  // No constructor is registered, so Python code gets one of these from deasciify_chunks and not
  // by calling the class.
  py::class_<dotaru::python::ChunkIterator>(m, "DeasciifyIterator")
      .def("__iter__", [](py::object self) { return self; })
      .def("__next__", &dotaru::python::ChunkIterator::next);
}
