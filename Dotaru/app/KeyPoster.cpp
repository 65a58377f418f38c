/*
 * Sends text by one of two routes, chosen anew on each call: a commit by the input-method engine
 * or key strokes through the injector.
 */
#include "Dotaru/app/KeyPoster.h"

#include "Dotaru/app/AppModel.h"
#include "DotaruCore/Text.h"

namespace dotaru {

void KeyPoster::typeThrough(InputMethodLink& inputMethod, const AppModel& model) {
  inputMethod_ = &inputMethod;
  model_ = &model;
}

void KeyPoster::type(std::string_view text) {
  if (text.empty()) return;
  // typeThrough sets both pointers together, so testing inputMethod_ covers model_ too.
  if (inputMethod_ && model_->inputMethodHasFocus()) return inputMethod_->commit(std::string(text));
  std::vector<KeyStroke> strokes;
  for (auto& character : text::characters(text)) strokes.push_back(KeyStroke::typed(std::move(character)));
  injector_.post(strokes);
}

}  // namespace dotaru
