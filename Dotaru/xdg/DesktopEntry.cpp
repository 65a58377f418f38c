/*
 * Reads desktop entry text into one stored string plus offsets for the main group's keys, then
 * answers queries from them. Lookups go through raw(); string() adds unescaping, and the locale
 * and command helpers build on that. The static functions work without an entry: they derive
 * locale keys and entry IDs and look for programs on PATH.
 */
#include "Dotaru/xdg/DesktopEntry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "DotaruCore/Text.h"

namespace dotaru {
namespace {

constexpr std::string_view mainGroup = "Desktop Entry";

std::string_view trim(std::string_view s) {
  // The carriage return counts as blank, so files with Windows line ends parse the same.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool isExecutable(const std::string& path) {
  struct stat info {};
  // Directories usually carry execute permission too, so the regular file test is needed; stat()
  // follows symbolic links to their target.
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::optional<DesktopEntry> DesktopEntry::parse(std::string_view text) {
  // Spans hold 32-bit offsets, so a longer text could not be addressed.
  if (!text::isValidUtf8(text) || text.size() > UINT32_MAX) return std::nullopt;
  DesktopEntry entry;
  entry.text_.assign(text);
  const std::string_view all = entry.text_;
  const auto span = [&](std::string_view piece) {
    // Offsets count from the start of text_. After "[Desktop Entry]" and a newline, "Name=Kate"
    // stores its key at 16 with size 4 and its value at 21 with size 4.
    return Span{static_cast<std::uint32_t>(piece.data() - all.data()), static_cast<std::uint32_t>(piece.size())};
  };
  bool inMain = false;
  for (std::string_view rest = all; !rest.empty();) {
    const auto end = rest.find('\n');
    const std::string_view line = trim(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      // This also rejects a lone "[", so the line has at least two characters when size() - 2 is
      // taken below.
      if (line.back() != ']') return std::nullopt;
      entry.groups_.emplace_back(line.substr(1, line.size() - 2));
      inMain = entry.groups_.back() == mainGroup;
      if (entry.groups_.size() == 1 && !inMain) return std::nullopt;
      continue;
    }
    if (entry.groups_.empty()) return std::nullopt;  // a key before any group
    if (!inMain) continue;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) continue;  // tolerated: other readers skip such lines too
    const std::string_view key = trim(line.substr(0, equals));
    // "Key=" is stored with an empty value, so raw() can tell it from an absent key.
    if (!key.empty()) entry.values_.emplace_back(span(key), span(trim(line.substr(equals + 1))));
  }
  if (entry.groups_.empty()) return std::nullopt;
  return entry;
}

std::optional<DesktopEntry> DesktopEntry::read(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  struct stat info {};
  // Anything but a regular file leaves the text empty, and parse() then returns nothing because it
  // finds no group.
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    // Cuts off the unread tail if reading ended early, for instance because the file shrank after
    // fstat().
    text.resize(done);
  }
  close(fd);
  return parse(text);
}

std::optional<std::string_view> DesktopEntry::raw(std::string_view key) const {
  // The first of a repeated key counts.
  for (const auto& [k, v] : values_)
    if (view(k) == key) return view(v);
  return std::nullopt;
}

std::string DesktopEntry::string(std::string_view key) const {
  const auto value = raw(key);
  return value ? unescape(*value) : std::string();
}

std::string DesktopEntry::localeString(std::string_view key, const std::vector<std::string>& locales) const {
  std::string localized;
  for (const auto& locale : locales) {
    localized.assign(key).append("[").append(locale).append("]");
    // A localized key that is present but empty still wins over later locales and the plain key.
    if (const auto value = raw(localized)) return unescape(*value);
  }
  return string(key);
}

// An absent key compares unequal to "true" and gives false; so does "True", since case counts.
bool DesktopEntry::boolean(std::string_view key) const { return raw(key) == "true"; }

std::string DesktopEntry::unescape(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept.
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    switch (const char next = value[++i]) {
      case 's': out += ' '; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case '\\': out += '\\'; break;
      default: out += '\\', out += next;  // not ours (\; in lists): kept for the reader of that key
    }
  }
  return out;
}

std::vector<std::string> DesktopEntry::execArguments() const {
  // Two layers of escaping apply: exec() has already resolved the string escapes, and the loop
  // below handles quoting on the result. Thus "my app" in quotes followed by %f gives two
  // arguments, my app and %f.
  const std::string value = exec();
  std::vector<std::string> arguments;
  std::string current;
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (quoted) {
      if (c == '"') quoted = false;
      else if (c == '\\' && i + 1 < value.size()) current += value[++i];
      else current += c;
    } else if (c == '"') {
      // Opening a quote starts a word even if nothing follows, so a pair of empty quotes yields an
      // empty argument.
      quoted = inWord = true;
    } else if (c == ' ' || c == '\t') {
      // Cleared after the move because a moved-from string has unspecified contents.
      if (inWord) arguments.push_back(std::move(current)), current.clear();
      inWord = false;
    } else {
      current += c;
      inWord = true;
    }
  }
  if (inWord) arguments.push_back(std::move(current));
  return arguments;
}

std::string DesktopEntry::executable() const {
  const auto arguments = execArguments();
  auto program = arguments.begin();
  // Without a slash rfind() returns npos, and npos + 1 wraps to 0, so the whole name is kept.
  const auto fileName = [](std::string_view path) { return std::string(path.substr(path.rfind('/') + 1)); };
  // For "env A=1 /usr/bin/kate %f" the loop stops at the path and the result is "kate". If only
  // assignments follow env, the end is reached and TryExec is used.
  if (program != arguments.end() && fileName(*program) == "env")
    while (++program != arguments.end() && program->find('=') != std::string::npos) {}
  return program == arguments.end() ? fileName(tryExec()) : fileName(*program);
}

std::vector<std::string> DesktopEntry::localeFallbacks(std::string_view locale) {
  const auto at = locale.find('@');
  const std::string_view modifier = at == std::string_view::npos ? std::string_view() : locale.substr(at);
  // npos is the largest value, so min() cuts at whichever mark comes first, or nowhere.
  // "tr_TR.UTF-8@mod" is cut at 5, and "C.UTF-8" becomes "C", which has no fallbacks.
  locale = locale.substr(0, std::min(at, locale.find('.')));
  if (locale.empty() || locale == "C" || locale == "POSIX") return {};
  const auto underscore = locale.find('_');
  const std::string_view language = locale.substr(0, underscore);
  std::vector<std::string> keys;
  if (underscore != std::string_view::npos) {
    if (!modifier.empty()) keys.push_back(std::string(locale).append(modifier));
    keys.emplace_back(locale);
  }
  if (!modifier.empty()) keys.push_back(std::string(language).append(modifier));
  keys.emplace_back(language);
  return keys;
}

std::vector<std::string> DesktopEntry::currentLocales() {
  // An empty variable counts as unset. The first one with a value decides alone: LC_ALL=C gives an
  // empty list even if LANG names a language.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return localeFallbacks(value);
  return {};
}

std::string DesktopEntry::entryId(std::string_view relativePath) {
  if (relativePath.ends_with(".desktop")) relativePath.remove_suffix(8);
  std::string id(relativePath);
  // The mapping cannot be reversed: "a/b.desktop" and "a-b.desktop" both become "a-b".
  std::replace(id.begin(), id.end(), '/', '-');
  return id;
}

bool DesktopEntry::isExecutableOnPath(const std::string& program) {
  if (program.empty()) return false;
  // A name with a slash is tested as given, relative paths included, and PATH is not searched.
  if (program.find('/') != std::string::npos) return isExecutable(program);
  const char* path = std::getenv("PATH");
  // The default list serves only when PATH is unset. A PATH that is set but empty finds nothing,
  // because empty pieces are skipped below.
  std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const auto colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    if (!dir.empty() && isExecutable(std::string(dir).append("/").append(program))) return true;
    if (colon == std::string_view::npos) return false;
    dirs.remove_prefix(colon + 1);
  }
}

}  // namespace dotaru
