#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dotaru {

// A desktop entry file (the freedesktop.org desktop entry format): its groups and the keys
// of its main group, "[Desktop Entry]". Values are kept as written and unescaped when read.
class DesktopEntry {
 public:
  // Nothing unless the text is UTF-8 whose first group is "[Desktop Entry]".
  static std::optional<DesktopEntry> parse(std::string_view text);
  static std::optional<DesktopEntry> read(const std::string& path);

  const std::vector<std::string>& groups() const { return groups_; }

  // The raw value of a key of the main group, or nothing.
  std::optional<std::string_view> raw(std::string_view key) const;
  // A string value with \s \n \t \r \\ unescaped; empty when absent.
  std::string string(std::string_view key) const;
  // The value for the first of the locales (most specific first, see localeFallbacks) that has
  // one, else the plain key.
  std::string localeString(std::string_view key, const std::vector<std::string>& locales) const;
  // true only for "true".
  bool boolean(std::string_view key) const;

  std::string type() const { return string("Type"); }
  std::string name(const std::vector<std::string>& locales) const { return localeString("Name", locales); }
  std::string icon() const { return string("Icon"); }
  std::string exec() const { return string("Exec"); }
  std::string tryExec() const { return string("TryExec"); }
  std::string startupWMClass() const { return string("StartupWMClass"); }
  bool hidden() const { return boolean("Hidden"); }
  bool noDisplay() const { return boolean("NoDisplay"); }

  // Exec split into arguments: quoting and its backslashes resolved, field codes left as they are.
  std::vector<std::string> execArguments() const;
  // The file name of the program Exec runs ("env VAR=x" passed over), or of TryExec without Exec.
  std::string executable() const;

  // "tr_TR.UTF-8@mod" -> tr_TR@mod, tr_TR, tr@mod, tr. Nothing for C and POSIX.
  static std::vector<std::string> localeFallbacks(std::string_view locale);
  // From LC_ALL, LC_MESSAGES or LANG, the first that is set.
  static std::vector<std::string> currentLocales();

  // The entry ID of a file below an applications folder: "kde/org.kde.kate.desktop" -> "kde-org.kde.kate".
  static std::string entryId(std::string_view relativePath);
  // An executable file: an absolute path, or a name found on PATH.
  static bool isExecutableOnPath(const std::string& program);

  static std::string unescape(std::string_view value);

 private:
  // A piece of text_: offsets rather than views, so that a copy stays valid.
  struct Span {
    std::uint32_t begin = 0, size = 0;
  };
  std::string_view view(Span span) const { return std::string_view(text_).substr(span.begin, span.size); }

  std::string text_;
  std::vector<std::string> groups_;
  std::vector<std::pair<Span, Span>> values_;  // key and value of the main group, in file order
};

}  // namespace dotaru
