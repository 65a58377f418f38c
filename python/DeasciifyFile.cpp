#include "python/DeasciifyFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "DotaruCore/DeasciifyStream.h"
#include "DotaruCore/Text.h"
#include "python/ThreadWordCheck.h"

namespace dotaru::python {
namespace {

constexpr std::size_t kReadSize = 1 << 20;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

bool sameFile(std::FILE* source, const std::string& target) {
  // Device and inode identify the file itself, so links and different spellings of a path match. A
  // target that does not exist yet fails stat and counts as different.
  struct stat in {}, out {};
  return fstat(fileno(source), &in) == 0 && stat(target.c_str(), &out) == 0 && in.st_dev == out.st_dev &&
         in.st_ino == out.st_ino;
}

bool put(std::FILE* file, const std::string& bytes) {
  return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

}  // namespace

FileOutcome deasciifyFile(const Deasciifier& deasciifier, const std::string& source, const std::string& target,
                          const WordChooser* check) {
  using Kind = FileOutcome::Kind;
  const File in(std::fopen(source.c_str(), "rb"), &std::fclose);
  if (!in) return {Kind::cannotRead, errno};
  if (sameFile(in.get(), target)) return {Kind::sameFile};
  File out(std::fopen(target.c_str(), "wb"), &std::fclose);
  if (!out) return {Kind::cannotWrite, errno};

  DeasciifyStream stream(deasciifier);
  const std::unique_ptr<ThreadWordCheck> wordCheck(check ? new ThreadWordCheck(*check) : nullptr);
  // The next piece of the text to out, as far as it is decided; final: the text ends with it.
  const auto convert = [&](std::string_view data, bool final, std::string& out) {
    if (wordCheck) return wordCheck->write(stream, data, final, out);
    stream.write(data, out);
    if (final) stream.finish(out);
  };
  std::string buffer(kReadSize, '\0'), data, carry, written;
  std::size_t read = 0;  // bytes read so far
  FileOutcome outcome;
  for (bool atEnd = false; !atEnd;) {
    const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in.get());
    written.clear();
    if (n == 0 && std::ferror(in.get())) {
      // What came before is final.
      outcome = {Kind::cannotRead, errno};
      convert({}, true, written);
      if (!put(out.get(), written)) return {Kind::cannotWrite, errno};
      break;
    }
    atEnd = n == 0;
    data = std::move(carry);
    carry.clear();
    data.append(buffer.data(), n);
    const std::size_t dataOffset = read - (data.size() - n);
    read += n;
    std::size_t bad = text::invalidUtf8Offset(data);
    // A sequence cut by the end of the read is no error yet: the next read may complete it.
    if (bad != text::npos && !atEnd && bad + text::incompleteTailLength(data) == data.size()) {
      carry = data.substr(bad);
      data.resize(bad);
      bad = text::npos;
    }
    if (bad != text::npos) {
      outcome = {Kind::invalidUtf8, 0, dataOffset + bad};
      data.resize(bad);
      atEnd = true;
    }
    convert(data, atEnd, written);
    if (!put(out.get(), written)) return {Kind::cannotWrite, errno};
  }
  if (std::fclose(out.release()) != 0) return {Kind::cannotWrite, errno};
  return outcome;
}

}  // namespace dotaru::python
