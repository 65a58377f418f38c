#pragma once

#include <string>
#include <vector>

namespace dotaru {

// The desktop's input sources and the Shell extensions it runs, where it keeps them in settings
// Dotaru may change (GNOME). Values are read when asked; a write replaces the whole list and
// says false when the desktop refused it. A desktop without these settings has neither list.
class InputSources {
 public:
  struct Source {
    std::string type;  // "xkb" for a keyboard layout, "ibus" for an input-method engine
    std::string id;    // "tr", "us+intl", "dotaru"
    bool operator==(const Source&) const = default;
  };

  virtual ~InputSources() = default;

  virtual bool hasSources() const = 0;
  // In the order the user switches through them.
  virtual std::vector<Source> sources() const = 0;
  virtual bool setSources(const std::vector<Source>& sources) = 0;

  virtual bool hasExtensions() const = 0;
  virtual std::vector<std::string> enabledExtensions() const = 0;
  // Disabled wins over enabled: an extension on both lists does not run.
  virtual std::vector<std::string> disabledExtensions() const = 0;
  virtual bool setExtensions(const std::vector<std::string>& enabled, const std::vector<std::string>& disabled) = 0;
};

}  // namespace dotaru
