#pragma once

#include <string_view>

#include "Dotaru/platform/InputMethodLink.h"
#include "Dotaru/platform/KeyInjector.h"

namespace dotaru {

class AppModel;

// Types text at the caret of the application with the keyboard focus, and lends its injector to
// the event tap and the selection reader, so that every synthetic key goes one way.
class KeyPoster {
 public:
  explicit KeyPoster(KeyInjector& injector) : injector_(injector) {}

  KeyInjector& injector() const { return injector_; }

  // Text goes to the input-method engine whenever a field it serves has the focus (synthetic
  // keys reach only X clients, and would reach the engine as keys to correct). Both must outlive
  // the poster.
  void typeThrough(InputMethodLink& inputMethod, const AppModel& model);

  // Committed by the engine while it has the focus; else one key press per character
  // (combining marks stay with their letter), in one batch.
  void type(std::string_view text);

 private:
  KeyInjector& injector_;
  InputMethodLink* inputMethod_ = nullptr;
  const AppModel* model_ = nullptr;
};

}  // namespace dotaru
