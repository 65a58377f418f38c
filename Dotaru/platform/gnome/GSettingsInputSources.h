#pragma once

#include <string>

#include "Dotaru/platform/InputSources.h"

struct _GSettings;

namespace dotaru {

// GNOME's input sources (org.gnome.desktop.input-sources) and Shell extensions (org.gnome.shell)
// through GSettings. A schema that is not installed leaves its list out.
class GSettingsInputSources : public InputSources {
 public:
  // The system's schemas and settings. With a folder: the schemas compiled there, and values kept
  // in memory, so that nothing of the user's changes (tests).
  explicit GSettingsInputSources(const std::string& schemaFolder = {});
  ~GSettingsInputSources() override;
  GSettingsInputSources(const GSettingsInputSources&) = delete;
  GSettingsInputSources& operator=(const GSettingsInputSources&) = delete;

  bool hasSources() const override { return sources_ != nullptr; }
  std::vector<Source> sources() const override;
  bool setSources(const std::vector<Source>& sources) override;

  bool hasExtensions() const override { return shell_ != nullptr; }
  std::vector<std::string> enabledExtensions() const override;
  std::vector<std::string> disabledExtensions() const override;
  bool setExtensions(const std::vector<std::string>& enabled, const std::vector<std::string>& disabled) override;

 private:
  _GSettings* sources_ = nullptr;
  _GSettings* shell_ = nullptr;
};

}  // namespace dotaru
