#include "python/ChunkIterator.h"

#include <string>

namespace py = pybind11;

namespace dotaru::python {
namespace {

// Marks the iterator as running for the duration of a scope, whatever way it is left.
class BusyScope {
 public:
  explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
  ~BusyScope() { busy_ = false; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool& busy_;
};

}  // namespace

ChunkIterator::ChunkIterator(const Deasciifier& deasciifier, py::iterator chunks, const WordChooser* check)
    : chunks_(std::move(chunks)),
      stream_(deasciifier),
      check_(check ? std::make_unique<ThreadWordCheck>(*check) : nullptr) {}

py::str ChunkIterator::next() {
  // The chunks' own iterator, like the engine, may let another thread in.
  if (busy_) throw py::value_error("the deasciify_chunks iterator is already running in another thread");
  const BusyScope busy(busy_);
  std::string out;
  while (out.empty()) {
    if (finished_) throw py::stop_iteration();
    const auto chunk = py::reinterpret_steal<py::object>(PyIter_Next(chunks_.ptr()));
    if (!chunk && PyErr_Occurred()) throw py::error_already_set();
    std::string text;
    if (chunk) {
      if (!py::isinstance<py::str>(chunk))
        throw py::type_error("deasciify_chunks takes str chunks, not " +
                             std::string(py::str(py::type::handle_of(chunk).attr("__name__"))));
      Py_ssize_t size = 0;
      const char* bytes = PyUnicode_AsUTF8AndSize(chunk.ptr(), &size);
      if (!bytes) throw py::error_already_set();
      text.assign(bytes, static_cast<std::size_t>(size));
    } else {
      finished_ = true;
    }
    py::gil_scoped_release release;
    if (check_) {
      check_->write(stream_, text, finished_, out);
      continue;
    }
    stream_.write(text, out);
    if (finished_) stream_.finish(out);
  }
  return py::str(out);
}

}  // namespace dotaru::python
