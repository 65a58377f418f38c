#include "tests/fake/FakeElement.h"

#include <algorithm>

#include "DotaruCore/Text.h"

namespace dotaru::fake {

FakeElement::FakeElement(FakeApp& app)
    : frameRect(Rect{100, 200, 400, 30}), selection(Rect{140, 205, 30, 20}), app_(&app) {}

std::optional<std::string> FakeElement::selectedText() const {
  if (!app_ || !app_->reportsSelection) return std::nullopt;
  return app_->field.selectedText();
}

bool FakeElement::isValueSettable() const { return !app_ || app_->editable; }

std::optional<AccessibleElement::TextBeforeCaret> FakeElement::textBeforeCaret(int limit) const {
  if (!app_) return std::nullopt;
  const auto before = text::scalars(std::string_view(app_->field.text()).substr(0, app_->field.caret()));
  const int start = std::max(0, static_cast<int>(before.size()) - limit);
  TextBeforeCaret shown{{}, start};
  for (std::size_t i = start; i < before.size(); ++i) text::appendUtf8(shown.text, before[i]);
  return shown;
}

bool FakeElement::replaceText(int start, int end, const std::string& text) {
  if (!app_ || !app_->editable) return false;
  app_->field.replace(byteOffset(start), byteOffset(end), text);
  return true;
}

std::size_t FakeElement::byteOffset(int scalars) const {
  std::size_t offset = 0;
  const std::string& text = app_->field.text();
  for (int i = 0; i < scalars && offset < text.size(); ++i) text::decodeScalar(text, offset);
  return offset;
}

}  // namespace dotaru::fake
