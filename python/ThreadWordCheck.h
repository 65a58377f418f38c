#pragma once

#include <string>
#include <string_view>

#include "DotaruCore/DeasciifyStream.h"
#include "DotaruCore/WordCheckStream.h"
#include "DotaruCore/WordChooser.h"

namespace dotaru::python {

// The word check as one thread applies it: a chooser of its own (the chooser keeps scratch
// state) over checks that may be shared, and the stream that applies it to deasciified text.
// The stream remembers the words it has decided, so one kept for many texts costs less.
class ThreadWordCheck {
 public:
  // A copy of the chooser is kept; the checks behind it must outlive this.
  explicit ThreadWordCheck(const WordChooser& chooser) : chooser_(chooser), stream_(chooser_) {}
  ThreadWordCheck(const ThreadWordCheck&) = delete;
  ThreadWordCheck& operator=(const ThreadWordCheck&) = delete;

  // For a text that comes in pieces.
  WordCheckStream& stream() { return stream_; }

  // The next piece of a text through the deasciifier's stream, then the check: appends to out
  // what is decided; final: the text ends with the piece.
  void write(DeasciifyStream& deasciify, std::string_view piece, bool final, std::string& out) {
    stream_.typed(piece);
    decided_.clear();
    deasciify.write(piece, decided_);
    if (final) deasciify.finish(decided_);
    stream_.decided(decided_, out);
    if (final) stream_.finish(out);
  }

  // Appends a whole text, checked, to out: typed, and decided, the deasciifier's output for it.
  // What came before it does not change the result.
  void checkText(std::string_view typed, std::string_view decided, std::string& out) {
    stream_.typed(typed);
    stream_.decided(decided, out);
    stream_.finish(out);
  }

 private:
  WordChooser chooser_;
  WordCheckStream stream_;
  std::string decided_;
};

}  // namespace dotaru::python
