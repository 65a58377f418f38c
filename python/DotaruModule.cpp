// dotaru._dotaru: the Dotaru engine for Python. A call reads its text where the interpreter keeps
// it; a long text is converted without the interpreter lock, so threads run side by side, and a
// short one with it, which costs less than giving the lock up and taking it back. The word check
// (check_words=True) always runs without it.

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "DotaruCore/Deasciifier.h"
#include "DotaruCore/WordChooser.h"
#include "python/BatchDeasciifier.h"
#include "python/ChunkIterator.h"
#include "python/DeasciifyCommand.h"
#include "python/DeasciifyFile.h"
#include "python/ModuleTable.h"
#include "python/ModuleWordCheck.h"
#include "python/ThreadWordCheck.h"

namespace py = pybind11;
using dotaru::Deasciifier;
using dotaru::WordChooser;

namespace {

// Texts shorter than this are converted holding the interpreter lock: a few microseconds.
constexpr std::size_t kReleaseBytes = 4096;
// A batch with fewer bytes than this is converted on the calling thread, holding the lock.
constexpr std::size_t kThreadedBatchBytes = 64 * 1024;

// The shared deasciifier; the first call loads it without the interpreter lock. A missing table
// raises RuntimeError with the command-line program's message.
const Deasciifier& deasciifierOrRaise() {
  static std::atomic<const Deasciifier*> loaded{nullptr};
  if (const Deasciifier* d = loaded.load(std::memory_order_acquire)) return *d;
  std::string error;
  const Deasciifier* d = nullptr;
  {
    py::gil_scoped_release release;
    d = dotaru::python::sharedDeasciifier(error);
  }
  if (!d) throw std::runtime_error(error);
  loaded.store(d, std::memory_order_release);
  return *d;
}

// The word check's chooser for a call that asks for the check (none otherwise): the first such
// call loads the dictionaries, without the interpreter lock. When the check cannot work here,
// RuntimeError with the reason (a missing dictionary names its package).
std::optional<WordChooser> wordCheckOrRaise(bool checkWords) {
  if (!checkWords) return std::nullopt;
  std::string whyNot;
  const dotaru::python::ModuleWordCheck* check = nullptr;
  {
    py::gil_scoped_release release;
    check = dotaru::python::ModuleWordCheck::shared(whyNot);
  }
  if (!check) throw std::runtime_error(whyNot);
  return check->chooser();
}

const WordChooser* orNull(const std::optional<WordChooser>& chooser) { return chooser ? &*chooser : nullptr; }

// The UTF-8 form the interpreter keeps with the str (made once, freed with it); a lone surrogate
// has none: UnicodeEncodeError, as str.encode raises.
std::string_view utf8(const py::handle& text) {
  // An ASCII str is its own UTF-8: no call needed.
  if (PyUnicode_IS_COMPACT_ASCII(text.ptr()))
    return {static_cast<const char*>(PyUnicode_DATA(text.ptr())), static_cast<std::size_t>(PyUnicode_GET_LENGTH(text.ptr()))};
  Py_ssize_t size = 0;
  const char* bytes = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
  if (!bytes) throw py::error_already_set();
  return {bytes, static_cast<std::size_t>(size)};
}

// Runs work, without the interpreter lock when the text is long.
template <typename Work>
std::string outsideLockWhenLong(std::size_t bytes, Work work) {
  if (bytes < kReleaseBytes) return work();
  py::gil_scoped_release release;
  return work();
}

py::str deasciify(const py::str& text, bool checkWords) {
  const std::string_view in = utf8(text);
  const Deasciifier& d = deasciifierOrRaise();
  const std::optional<WordChooser> check = wordCheckOrRaise(checkWords);
  if (!check) return py::str(outsideLockWhenLong(in.size(), [&] { return d.convert(in); }));
  // The check's lookups take microseconds and wait for the dictionaries' lock: never while
  // holding the interpreter's.
  std::string out;
  {
    py::gil_scoped_release release;
    dotaru::python::ThreadWordCheck(*check).checkText(in, d.convert(in), out);
  }
  return py::str(out);
}

py::str asciify(const py::str& text) {
  const std::string_view in = utf8(text);
  return py::str(outsideLockWhenLong(in.size(), [&] { return Deasciifier::asciify(in); }));
}

py::str correctWord(const py::str& word, const py::str& left, const py::str& right) {
  const std::string_view w = utf8(word), l = utf8(left), r = utf8(right);
  const Deasciifier& d = deasciifierOrRaise();
  return py::str(outsideLockWhenLong(w.size() + l.size() + r.size(), [&] { return d.correctWord(w, l, r); }));
}

std::string typeName(const py::handle& object) {
  return py::str(py::type::handle_of(object).attr("__name__"));
}

// A str object for each result of the blocks, in its place in the list, and the place of its
// code points, where a worker then copies them. Until then the list is no one else's.
void placeResults(PyObject* list, std::span<dotaru::python::BatchDeasciifier::Block* const> blocks) {
  for (auto* block : blocks) {
    for (std::size_t k = 0; k < block->texts.size(); ++k) {
      const dotaru::python::StrLayout& layout = block->texts[k];
      PyObject* text = PyUnicode_New(static_cast<Py_ssize_t>(layout.length), static_cast<Py_UCS4>(layout.maxChar));
      if (!text) throw py::error_already_set();
      PyList_SET_ITEM(list, static_cast<Py_ssize_t>(block->first + k), text);
      block->places[k] = static_cast<char*>(PyUnicode_DATA(text));
    }
  }
}

// [deasciify(t) for t in texts], on several threads. The texts are read where the interpreter
// keeps their UTF-8 form, from a tuple of our own (a list may change under another thread while
// the workers read); the calling thread makes the results into str objects while they go on.
py::list deasciifyBatch(const py::object& texts, std::optional<long long> jobs, bool checkWords) {
  if (jobs && *jobs < 1) throw py::value_error("deasciify_batch needs jobs of 1 or more, not " + std::to_string(*jobs));
  auto sequence = py::reinterpret_steal<py::object>(
      PySequence_Fast(texts.ptr(), ("deasciify_batch takes a sequence of str, not " + typeName(texts)).c_str()));
  if (sequence && PyList_Check(sequence.ptr())) sequence = py::reinterpret_steal<py::object>(PyList_AsTuple(sequence.ptr()));
  if (!sequence) throw py::error_already_set();
  const auto count = static_cast<std::size_t>(PyTuple_GET_SIZE(sequence.ptr()));
  std::vector<std::string_view> views;
  views.reserve(count);
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const py::handle item = PyTuple_GET_ITEM(sequence.ptr(), static_cast<Py_ssize_t>(i));
    if (!PyUnicode_Check(item.ptr()))
      throw py::type_error("deasciify_batch takes str texts: texts[" + std::to_string(i) + "] is " + typeName(item));
    views.push_back(utf8(item));
    bytes += views.back().size();
  }
  auto list = py::reinterpret_steal<py::list>(PyList_New(static_cast<Py_ssize_t>(count)));
  if (!list) throw py::error_already_set();
  if (count == 0) return list;

  const Deasciifier& d = deasciifierOrRaise();
  const std::optional<WordChooser> check = wordCheckOrRaise(checkWords);
  dotaru::python::BatchDeasciifier batch(d, views, orNull(check));
  // By default a worker for every processor but one: the calling thread makes the str objects,
  // and the batch is over as soon as it is.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const unsigned workers = cores > 2 ? cores - 1 : cores;
  const unsigned threads =
      batch.threadsFor(jobs ? static_cast<unsigned>(std::min<long long>(*jobs, 1 << 16)) : workers);
  // The word check is slow enough for threads on a small batch too, and waits for the dictionaries'
  // lock: never while holding the interpreter's.
  if (bytes < kThreadedBatchBytes && !check) {
    batch.run(1, [&](auto blocks) { placeResults(list.ptr(), blocks); });
    return list;
  }
  py::gil_scoped_release release;
  batch.run(threads, [&](auto blocks) {
    py::gil_scoped_acquire acquire;
    placeResults(list.ptr(), blocks);
  });
  return list;
}

dotaru::python::ChunkIterator deasciifyChunks(const py::object& chunks, bool checkWords) {
  py::iterator it = py::iter(chunks);
  const Deasciifier& d = deasciifierOrRaise();
  const std::optional<WordChooser> check = wordCheckOrRaise(checkWords);
  return dotaru::python::ChunkIterator(d, std::move(it), orNull(check));
}

[[noreturn]] void raiseOsError(int error, const py::object& path) {
  // The Python call below reads the error number from errno and picks the matching subclass of
  // OSError: ENOENT gives FileNotFoundError, for instance.
  errno = error;
  PyErr_SetFromErrnoWithFilenameObject(PyExc_OSError, path.ptr());
  throw py::error_already_set();
}

void deasciifyFile(const py::object& source, const py::object& target, bool checkWords) {
  const auto os = py::module_::import("os");
  const py::object sourcePath = os.attr("fspath")(source), targetPath = os.attr("fspath")(target);
  const std::string sourceName = os.attr("fsencode")(sourcePath).cast<std::string>();
  const std::string targetName = os.attr("fsencode")(targetPath).cast<std::string>();
  using Kind = dotaru::python::FileOutcome::Kind;
  const Deasciifier& d = deasciifierOrRaise();
  const std::optional<WordChooser> check = wordCheckOrRaise(checkWords);
  dotaru::python::FileOutcome outcome;
  {
    py::gil_scoped_release release;
    outcome = dotaru::python::deasciifyFile(d, sourceName, targetName, orNull(check));
  }
  switch (outcome.kind) {
    case Kind::done:
      return;
    case Kind::cannotRead:
      raiseOsError(outcome.error, sourcePath);
    case Kind::cannotWrite:
      raiseOsError(outcome.error, targetPath);
    case Kind::invalidUtf8:
      throw py::value_error(std::string(py::str(os.attr("fsdecode")(sourcePath))) + ": invalid UTF-8 at byte offset " +
                            std::to_string(outcome.offset) + "; the output stops before it");
    case Kind::sameFile:
      throw py::value_error(std::string(py::str(os.attr("fsdecode")(targetPath))) +
                            ": the target is the source file; writing it would empty the source");
  }
}

}  // namespace

PYBIND11_MODULE(_dotaru, m) {
  m.doc() =
      "The Dotaru engine: Turkish letters for ASCII-typed Turkish text. Import dotaru, which holds\n"
      "these functions and documents them.";
  m.attr("__version__") = DOTARU_VERSION;
  m.def("deasciify", &deasciify, py::arg("text"), py::kw_only(), py::arg("check_words") = false,
        "The text with the letters c, g, i, o, s and u turned into ç, ğ, ı, ö, ş and ü (and their\n"
        "capitals) where the surrounding letters call for it.\n"
        "check_words=True adds the word check of dotaru-deasciify --check-words, with its output:\n"
        "each word is checked against the Turkish and English hunspell dictionaries (hunspell-tr,\n"
        "hunspell-en-us) and a word-frequency list, and may become another of its accented forms.\n"
        "The first call that asks for it loads them (a tenth of a second, 40 MB), for the process.\n"
        "Raises RuntimeError when the pattern data is missing, or with check_words=True when the\n"
        "check cannot work here (the message names the missing dictionary's package).");
  m.def("deasciify_batch", &deasciifyBatch, py::arg("texts"), py::arg("jobs") = py::none(), py::kw_only(),
        py::arg("check_words") = false,
        "[deasciify(t, check_words=check_words) for t in texts], on every processor: jobs worker\n"
        "threads (by default one for each processor but the one the calling thread keeps), each\n"
        "with an engine of its own and without the interpreter lock, while the calling thread makes\n"
        "the results into str. Made for many short texts; a small batch is converted on the calling\n"
        "thread alone (with check_words=True, on the workers still; their lookups in the shared\n"
        "dictionaries take turns).\n"
        "Raises what the loop would, for the first text that makes it raise: TypeError naming the\n"
        "index of one that is not str, UnicodeEncodeError for a lone surrogate; and ValueError\n"
        "when jobs is below 1.");
  m.def("asciify", &asciify, py::arg("text"),
        "The text with ç ğ ı İ ö ş ü (and capitals) replaced by c g i I o s u.");
  m.def("correct_word", &correctWord, py::arg("word"), py::arg("left") = py::str(""), py::arg("right") = py::str(""),
        "The word deasciified, the text left and right of it taken as its context.");
  m.def("deasciify_file", &deasciifyFile, py::arg("source"), py::arg("target"), py::kw_only(),
        py::arg("check_words") = false,
        "Writes the UTF-8 file source deasciified to the file target, in bounded memory, exactly as\n"
        "dotaru-deasciify does (with check_words=True, as dotaru-deasciify --check-words does).\n"
        "Raises OSError when a file cannot be read or written and ValueError on invalid UTF-8\n"
        "(target then holds the text before it) or when target is source; RuntimeError as deasciify.");
  m.def("deasciify_chunks", &deasciifyChunks, py::arg("chunks"), py::kw_only(), py::arg("check_words") = false,
        "An iterator over the deasciified text of an iterable of str chunks (lines of a file, for\n"
        "example), in pieces of about 64 KiB; joined, they equal deasciify of the joined chunks\n"
        "(with the same check_words).");
  m.def(
      "run_command",
      [](const std::vector<std::string>& arguments, const std::string& program) {
        py::gil_scoped_release release;
        return dotaru::python::runCommand(arguments, program, DOTARU_VERSION);
      },
      py::arg("arguments"), py::arg("program"),
      "Runs dotaru-deasciify with the arguments (bytes, as os.fsencode gives them) on the process's\n"
      "standard input, output and error, program naming it in its messages; returns the exit status.");
  py::class_<dotaru::python::ChunkIterator>(m, "DeasciifyIterator",
                                            "The iterator deasciify_chunks returns: str pieces of the text.")
      .def("__iter__", [](py::object self) { return self; })
      .def("__next__", &dotaru::python::ChunkIterator::next, "The next piece; StopIteration after the last.");
}
