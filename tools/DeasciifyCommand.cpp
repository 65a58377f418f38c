#include "tools/DeasciifyCommand.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <thread>

#include "DotaruCore/DataFolder.h"
#include "DotaruCore/DeasciifyPipeline.h"
#include "DotaruCore/Deasciifier.h"
#include "DotaruCore/Text.h"
#include "DotaruCore/WordCheckStream.h"

namespace dotaru::DeasciifyCommand {
namespace {

constexpr std::size_t kReadSize = 1 << 20;

std::string usage(const std::string& name) {
  return "Usage: " + name + " [--asciify | --check-words] [--jobs N] [FILE]...\n"
         "Turn ASCII-typed Turkish into proper Turkish: \"nasilsin omer\" becomes \"nasılsın ömer\".\n"
         "\n"
         "Reads UTF-8 text from the FILEs, one after the other, or from standard input when no FILE\n"
         "is given (or FILE is -), and writes the deasciified text to standard output.\n"
         "\n"
         "  --asciify   write the text with ç ğ ı İ ö ş ü (and capitals) replaced by c g i I o s u\n"
         "  --check-words  check each deasciified word against the Turkish and English spelling\n"
         "              dictionaries (hunspell-tr, hunspell-en-us) and a word-frequency list, and\n"
         "              change it to another of its accented forms where they say so\n"
         "  --jobs N    deasciify on N threads (default: one for each processor); the output is\n"
         "              the same whatever N\n"
         "  --help      show this help and exit\n"
         "  --version   show the version and where the pattern data is read from, and exit\n"
         "\n"
         "Exit status: 0 on success, 1 when a file cannot be read (the text before it has been\n"
         "written) or the output cannot be written, 2 for invalid UTF-8 input\n"
         "(the text before the invalid byte has been written) or a bad option, 3 when\n"
         "--check-words cannot work here (a dictionary is not installed).\n";
}

struct Input {
  std::string name;  // as shown in messages
  std::FILE* file;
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

class Command {
 public:
  explicit Command(const Program& program) : program_(program), name_(program.name.c_str()) {}
  int run(const std::vector<std::string>& arguments);

 private:
  static bool writeOut(const std::string& out) {
    return out.empty() || std::fwrite(out.data(), 1, out.size(), stdout) == out.size();
  }
  // A full disk or a closed pipe is an error like any other.
  static bool flushOut() { return std::fflush(stdout) == 0 && !std::ferror(stdout); }
  int writeError() const {
    std::fprintf(stderr, "%s: cannot write the output: %s\n", name_, std::strerror(errno));
    return 1;
  }
  int printHelp() const {
    if (std::fputs(usage(program_.name).c_str(), stdout) < 0 || !flushOut()) return writeError();
    return 0;
  }
  // The data folder helps tell an installed copy from a build tree's.
  int printVersion() const {
    const auto folder = DataFolder::firstExisting(program_.dataCandidates());
    const std::string where = folder ? std::filesystem::weakly_canonical(*folder).string() : "not found";
    if (std::printf("%s %s\npattern data: %s\n", name_, program_.version.c_str(), where.c_str()) < 0 || !flushOut())
      return writeError();
    return 0;
  }
  int badOption(const char* message, const std::string& arg) const {
    std::fprintf(stderr, "%s: %s%s\nTry '%s --help'.\n", name_, message, arg.c_str(), name_);
    return 2;
  }
  int convertInputs(const std::vector<Input>& inputs, const Deasciifier* deasciifier, unsigned jobs,
                    WordCheck* wordCheck) const;

  const Program& program_;
  const char* name_;
};

int Command::run(const std::vector<std::string>& arguments) {
  bool asciify = false;
  bool checkWords = false;
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::string> names;
  bool optionsDone = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    if (!optionsDone && arg == "--") { optionsDone = true; continue; }
    if (!optionsDone && arg == "--help") return printHelp();
    if (!optionsDone && arg == "--version") return printVersion();
    if (!optionsDone && arg == "--asciify") { asciify = true; continue; }
    if (!optionsDone && arg == "--check-words") { checkWords = true; continue; }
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
  if (asciify && checkWords) return badOption("--check-words cannot be combined with --asciify", "");

  // Loaded only when asked: the dictionaries take a tenth of a second and 40 MB.
  std::unique_ptr<WordCheck> wordCheck;
  if (checkWords) {
    std::string whyNot = "this copy was built without hunspell.";
    if (program_.loadWordCheck) wordCheck = program_.loadWordCheck(whyNot);
    if (!wordCheck) {
      std::fprintf(stderr, "%s: --check-words is not available: %s\n", name_, whyNot.c_str());
      return 3;
    }
  }

  // Open every file first, so that a missing one stops the program before anything is written.
  std::vector<Input> inputs;
  bool missing = false;
  for (const auto& name : names) {
    if (name == "-") { inputs.push_back({"standard input", stdin}); continue; }
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (!f) {
      std::fprintf(stderr, "%s: %s: %s\n", name_, name.c_str(), std::strerror(errno));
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
    deasciifier = program_.deasciifier(error);
    if (!deasciifier) {
      closeAll();
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  const int status = convertInputs(inputs, deasciifier, jobs, wordCheck.get());
  closeAll();
  return status;
}

// The inputs as one text, converted to standard output.
int Command::convertInputs(const std::vector<Input>& inputs, const Deasciifier* deasciifier, unsigned jobs,
                           WordCheck* wordCheck) const {
  std::unique_ptr<DeasciifyPipeline> stream;
  if (deasciifier) stream = std::make_unique<DeasciifyPipeline>(*deasciifier, jobs);

  // The start of a sequence cut by the last read, then the bytes read.
  const auto buffer = std::make_unique_for_overwrite<char[]>(kReadSize + 4);
  std::string out;
  std::string asciiPending;  // --asciify: the last characters, which a combining mark may still join
  std::string decided;       // --check-words: the deasciifier's output, before the check
  const auto convert = [&](std::string_view text, bool final) {
    if (stream && wordCheck) {
      wordCheck->stream().typed(text);
      decided.clear();
      stream->write(text, decided);
      if (final) stream->finish(decided);
      wordCheck->stream().decided(decided, out);
      if (final) wordCheck->stream().finish(out);
      return;
    }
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
      // Read after the carried bytes, in place.
      std::memcpy(buffer.get(), carry.data(), carry.size());
      const std::size_t n = std::fread(buffer.get() + carry.size(), 1, kReadSize, input.file);
      std::string_view data(buffer.get(), carry.size() + n);
      if (n == 0 && std::ferror(input.file)) {
        const int readErrno = errno;
        // Nothing more will come: what was read before is final and is written out first.
        out.clear();
        convert("", true);
        if (!writeOut(out) || !flushOut()) return writeError();
        std::fprintf(stderr, "%s: %s: %s\n", name_, input.name.c_str(), std::strerror(readErrno));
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
        std::fprintf(stderr, "%s: %s: invalid UTF-8 at byte offset %zu; the output stops before it\n", name_,
                     input.name.c_str(), dataOffset + bad);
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

int run(const Program& program, const std::vector<std::string>& arguments) {
  return Command(program).run(arguments);
}

}  // namespace dotaru::DeasciifyCommand
