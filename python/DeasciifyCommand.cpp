#include "python/DeasciifyCommand.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

#include "DotaruCore/DataFolder.h"
#include "DotaruCore/DeasciifyPipeline.h"
#include "DotaruCore/Deasciifier.h"
#include "DotaruCore/Text.h"
#include "python/ModuleTable.h"

namespace dotaru::python {
namespace {

constexpr std::size_t kReadSize = 1 << 20;

// The program's help, its name put in.
std::string usage(std::string_view program) {
  const std::string name(program);
  return "Usage: " + name + " [--asciify] [--jobs N] [FILE]...\n"
         "Turn ASCII-typed Turkish into proper Turkish: \"nasilsin omer\" becomes \"nasılsın ömer\".\n"
         "\n"
         "Reads UTF-8 text from the FILEs, one after the other, or from standard input when no FILE\n"
         "is given (or FILE is -), and writes the deasciified text to standard output.\n"
         "\n"
         "  --asciify   write the text with ç ğ ı İ ö ş ü (and capitals) replaced by c g i I o s u\n"
         "  --jobs N    deasciify on N threads (default: one for each processor); the output is\n"
         "              the same whatever N\n"
         "  --help      show this help and exit\n"
         "  --version   show the version and where the pattern data is read from, and exit\n"
         "\n"
         "Exit status: 0 on success, 1 when a file cannot be read (the text before it has been\n"
         "written) or the output cannot be written, 2 for invalid UTF-8 input\n"
         "(the text before the invalid byte has been written) or a bad option.\n";
}

struct Input {
  std::string name;  // as shown in messages
  std::FILE* file;
};

class Command {
 public:
  explicit Command(std::string_view program) : program_(program) {}
  int run(const std::vector<std::string>& arguments, std::string_view version);

 private:
  bool writeOut(const std::string& out) {
    return out.empty() || std::fwrite(out.data(), 1, out.size(), stdout) == out.size();
  }
  int writeError() {
    std::fprintf(stderr, "%s: cannot write the output: %s\n", program_.c_str(), std::strerror(errno));
    return 1;
  }
  // A full disk or a closed pipe is an error like any other.
  bool flushOut() { return std::fflush(stdout) == 0 && !std::ferror(stdout); }
  int printHelp() {
    if (std::fputs(usage(program_).c_str(), stdout) < 0 || !flushOut()) return writeError();
    return 0;
  }
  // The data folder helps tell which copy of the module runs.
  int printVersion(std::string_view version) {
    const auto folder = DataFolder::firstExisting(dataCandidates());
    const std::string where = folder ? std::filesystem::weakly_canonical(*folder).string() : "not found";
    if (std::printf("%s %.*s\npattern data: %s\n", program_.c_str(), static_cast<int>(version.size()), version.data(),
                    where.c_str()) < 0 ||
        !flushOut())
      return writeError();
    return 0;
  }
  int badOption(const char* message, const std::string& arg) {
    std::fprintf(stderr, "%s: %s%s\nTry '%s --help'.\n", program_.c_str(), message, arg.c_str(), program_.c_str());
    return 2;
  }
  int convertInputs(std::vector<Input>& inputs, const Deasciifier* deasciifier, unsigned jobs);

  std::string program_;
};

// A thread count from 1 to 64, or 0 when the text is no such number.
unsigned parseJobs(std::string_view text) {
  unsigned n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9' || n > 64) return 0;
    n = n * 10 + static_cast<unsigned>(c - '0');
  }
  return n <= 64 ? n : 0;
}

int Command::run(const std::vector<std::string>& arguments, std::string_view version) {
  bool asciify = false;
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::string> names;
  bool optionsDone = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    if (!optionsDone && arg == "--") { optionsDone = true; continue; }
    if (!optionsDone && arg == "--help") return printHelp();
    if (!optionsDone && arg == "--version") return printVersion(version);
    if (!optionsDone && arg == "--asciify") { asciify = true; continue; }
    if (!optionsDone && (arg == "--jobs" || arg.starts_with("--jobs="))) {
      const std::string value = arg == "--jobs" ? (i + 1 < arguments.size() ? arguments[++i] : "") : arg.substr(7);
      jobs = parseJobs(value);
      if (jobs == 0) return badOption("--jobs needs a number from 1 to 64: ", value);
      continue;
    }
    if (!optionsDone && arg.size() > 1 && arg[0] == '-') return badOption("unknown option ", arg);
    names.push_back(arg);
  }
  if (names.empty()) names.emplace_back("-");

  // Open every file first, so that a missing one stops the program before anything is written.
  std::vector<Input> inputs;
  bool missing = false;
  for (const auto& name : names) {
    if (name == "-") { inputs.push_back({"standard input", stdin}); continue; }
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (!f) {
      std::fprintf(stderr, "%s: %s: %s\n", program_.c_str(), name.c_str(), std::strerror(errno));
      missing = true;
      continue;
    }
    inputs.push_back({name, f});
  }
  const auto closeAll = [&] {
    for (const auto& input : inputs)
      if (input.file != stdin) std::fclose(input.file);
  };
  if (missing) {
    closeAll();
    return 1;
  }

  const Deasciifier* deasciifier = nullptr;
  if (!asciify) {
    std::string error;
    deasciifier = sharedDeasciifier(error);
    if (!deasciifier) {
      closeAll();
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  const int status = convertInputs(inputs, deasciifier, jobs);
  closeAll();
  return status;
}

// The inputs as one text, converted to standard output: the program's reading loop.
int Command::convertInputs(std::vector<Input>& inputs, const Deasciifier* deasciifier, unsigned jobs) {
  std::unique_ptr<DeasciifyPipeline> stream;
  if (deasciifier) stream = std::make_unique<DeasciifyPipeline>(*deasciifier, jobs);

  // The start of a sequence cut by the last read, then the bytes read.
  const auto buffer = std::make_unique_for_overwrite<char[]>(kReadSize + 4);
  std::string out;
  std::string asciiPending;  // --asciify: the last characters, which a combining mark may still join
  const auto convert = [&](std::string_view text, bool final) {
    if (stream) {
      stream->write(text, out);
      if (final) stream->finish(out);
      return;
    }
    asciiPending.append(text);
    const std::size_t keep = final ? 0 : std::min<std::size_t>(asciiPending.size(), 64);
    const std::size_t cut = text::scalarBoundaryBefore(asciiPending, asciiPending.size() - keep);
    out += Deasciifier::asciify(std::string_view(asciiPending).substr(0, cut));
    asciiPending.erase(0, cut);
  };

  for (std::size_t index = 0; index < inputs.size(); ++index) {
    const Input& input = inputs[index];
    const bool lastInput = index + 1 == inputs.size();
    std::string carry;     // the start of a sequence cut by the last read
    std::size_t read = 0;  // bytes read from this input so far
    for (;;) {
      std::memcpy(buffer.get(), carry.data(), carry.size());
      const std::size_t n = std::fread(buffer.get() + carry.size(), 1, kReadSize, input.file);
      std::string_view data(buffer.get(), carry.size() + n);
      if (n == 0 && std::ferror(input.file)) {
        const int readErrno = errno;
        // Nothing more will come: what was read before is final and is written out first.
        out.clear();
        convert("", true);
        if (!writeOut(out) || !flushOut()) return writeError();
        std::fprintf(stderr, "%s: %s: %s\n", program_.c_str(), input.name.c_str(), std::strerror(readErrno));
        return 1;
      }
      const bool atEnd = n == 0;
      const std::size_t dataOffset = read - (data.size() - n);
      read += n;
      std::size_t bad = text::invalidUtf8Offset(data);
      carry.clear();
      // A sequence cut by the end of the read is no error yet: the next read may complete it.
      if (bad != text::npos && !atEnd && bad + text::incompleteTailLength(data) == data.size()) {
        carry = data.substr(bad);
        data = data.substr(0, bad);
        bad = text::npos;
      }
      out.clear();
      if (bad != text::npos) {
        convert(data.substr(0, bad), true);
        if (!writeOut(out) || !flushOut()) return writeError();
        std::fprintf(stderr, "%s: %s: invalid UTF-8 at byte offset %zu; the output stops before it\n",
                     program_.c_str(), input.name.c_str(), dataOffset + bad);
        return 2;
      }
      convert(data, atEnd && lastInput);
      if (!writeOut(out)) return writeError();
      if (atEnd) break;
    }
  }
  if (!flushOut()) return writeError();
  return 0;
}

}  // namespace

int runCommand(const std::vector<std::string>& arguments, std::string_view program, std::string_view version) {
  return Command(program).run(arguments, version);
}

}  // namespace dotaru::python
