#pragma once

#include <string_view>

#include "Dotaru/platform/KeyInjector.h"

namespace dotaru {

// Types text at the caret of the application with the keyboard focus, and lends its injector to
// the event tap and the selection reader, so that every synthetic key goes one way.
class KeyPoster {
 public:
  explicit KeyPoster(KeyInjector& injector) : injector_(injector) {}

  KeyInjector& injector() const { return injector_; }

  // One key press per character (combining marks stay with their letter), in one batch.
  void type(std::string_view text);

 private:
  KeyInjector& injector_;
};

}  // namespace dotaru
