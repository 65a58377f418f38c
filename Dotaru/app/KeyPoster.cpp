#include "Dotaru/app/KeyPoster.h"

#include "DotaruCore/Text.h"

namespace dotaru {

void KeyPoster::type(std::string_view text) {
  if (text.empty()) return;
  std::vector<KeyStroke> strokes;
  for (auto& character : text::characters(text)) strokes.push_back(KeyStroke::typed(std::move(character)));
  injector_.post(strokes);
}

}  // namespace dotaru
