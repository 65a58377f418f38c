/*
 * Reads the text, selection, caret and position of one element on the AT-SPI bus, and replaces
 * text in it. Each method first asks for the interface it needs and gives up with nullopt or false
 * when the element does not offer it. Text positions are character offsets, while rectangles
 * arrive in screen pixels and pass through toRect and toGlobal before they are returned.
 * Interfaces and errors are released by the small owners Ref and Error; strings, ranges and
 * rectangles are freed by hand with g_free.
 */
#include "Dotaru/platform/atspi/AtspiElement.h"

#include <algorithm>

#include <atspi/atspi.h>

#include <QGuiApplication>
#include <QScreen>

namespace dotaru {
namespace {

// Owns a GObject reference or a GError for the length of a call.
template <typename T>
struct Ref {
  T* p = nullptr;
  ~Ref() { if (p) g_object_unref(p); }
};
// Calls receive &error.p, which GLib wants to be null on entry. One Error can serve several calls
// in a row only because each method returns at the first failure.
struct Error {
  GError* p = nullptr;
  ~Error() { if (p) g_error_free(p); }
  explicit operator bool() const { return p != nullptr; }
};

// The first selection as start and end offsets, the end not included. A failure, no selection and
// an empty range such as 5 to 5 all give nullopt.
std::optional<std::pair<int, int>> selection(AtspiText* text) {
  Error error;
  int count = atspi_text_get_n_selections(text, &error.p);
  if (error || count < 1) return std::nullopt;
  AtspiRange* range = atspi_text_get_selection(text, 0, &error.p);
  if (error || !range) return std::nullopt;
  std::pair<int, int> value{range->start_offset, range->end_offset};
  g_free(range);
  if (value.first == value.second) return std::nullopt;
  return value;
}

// Takes over the rectangle and frees it, so callers must not use it afterwards.
std::optional<Rect> toRect(AtspiRect* rect) {
  if (!rect) return std::nullopt;
  Rect value{double(rect->x), double(rect->y), double(rect->width), double(rect->height)};
  g_free(rect);
  return AtspiElement::toGlobal(value);
}

}  // namespace

AtspiElement::AtspiElement(AtspiAccessible* accessible) : accessible_(ATSPI_ACCESSIBLE(g_object_ref(accessible))) {}

AtspiElement::~AtspiElement() { g_object_unref(accessible_); }

std::optional<std::string> AtspiElement::selectedText() const {
  Ref<AtspiText> text{atspi_accessible_get_text_iface(accessible_)};
  if (!text.p) return std::nullopt;
  Error error;
  // The count is asked here as well because selection() answers nullopt for a failed count and for
  // no selection alike; here the first means unreadable and the second an empty string.
  int count = atspi_text_get_n_selections(text.p, &error.p);
  if (error) return std::nullopt;
  auto range = count > 0 ? selection(text.p) : std::nullopt;
  if (!range) return std::string();  // readable, nothing selected
  gchar* value = atspi_text_get_text(text.p, range->first, range->second, &error.p);
  if (error || !value) return std::nullopt;
  std::string result(value);
  g_free(value);
  return result;
}

bool AtspiElement::isValueSettable() const {
  Ref<AtspiStateSet> states{atspi_accessible_get_state_set(accessible_)};
  return states.p && atspi_state_set_contains(states.p, ATSPI_STATE_EDITABLE);
}

std::optional<Rect> AtspiElement::frame() const {
  Ref<AtspiComponent> component{atspi_accessible_get_component_iface(accessible_)};
  if (!component.p) return std::nullopt;
  Error error;
  auto* rect = atspi_component_get_extents(component.p, ATSPI_COORD_TYPE_SCREEN, &error.p);
  if (error) {
    // A rectangle may be null here, which g_free accepts.
    g_free(rect);
    return std::nullopt;
  }
  return toRect(rect);
}

std::optional<Rect> AtspiElement::selectionBounds() const {
  Ref<AtspiText> text{atspi_accessible_get_text_iface(accessible_)};
  if (!text.p) return std::nullopt;
  auto range = selection(text.p);
  if (!range) return std::nullopt;
  Error error;
  auto* rect = atspi_text_get_range_extents(text.p, range->first, range->second, ATSPI_COORD_TYPE_SCREEN, &error.p);
  if (error) {
    g_free(rect);
    return std::nullopt;
  }
  return toRect(rect);
}

std::optional<AccessibleElement::TextBeforeCaret> AtspiElement::textBeforeCaret(int limit) const {
  Ref<AtspiText> text{atspi_accessible_get_text_iface(accessible_)};
  if (!text.p) return std::nullopt;
  Error error;
  int caret = atspi_text_get_caret_offset(text.p, &error.p);
  if (error || caret < 0) return std::nullopt;
  // With the caret at 12 and a limit of 5 the text starts at 7; with the caret at 3 it starts at
  // 0. The start is returned too, so that the caller can turn a place in the text back into an
  // offset in the element.
  int start = std::max(0, caret - limit);
  gchar* value = atspi_text_get_text(text.p, start, caret, &error.p);
  if (error || !value) return std::nullopt;
  TextBeforeCaret before{value, start};
  g_free(value);
  return before;
}

// The new characters go in first, then the old ones out: the application may handle the user's
// next key between the two calls, and its autocorrect then finds the word still starting as it
// did (with the old start gone first, it may make a capital of the rest: `ÖMer`).
bool AtspiElement::replaceText(int start, int end, const std::string& text) {
  Ref<AtspiEditableText> editable{atspi_accessible_get_editable_text_iface(accessible_)};
  if (!editable.p) return false;
  Error error;
  // An empty text skips the insertion, which makes the call a plain deletion.
  if (!text.empty() &&
      (!atspi_editable_text_insert_text(editable.p, start, text.c_str(), static_cast<int>(text.size()), &error.p) ||
       error))
    return false;
  // Offsets count characters, not bytes: "Ömer" is 5 bytes but 4 characters. Put in at 3 to
  // replace 3 to 7, it pushes the old text to 7 to 11, and that is the range deleted.
  const int inserted = static_cast<int>(g_utf8_strlen(text.c_str(), static_cast<gssize>(text.size())));
  // With an empty range there is nothing old to remove, so the insertion alone is the whole job.
  return end <= start ||
         (atspi_editable_text_delete_text(editable.p, start + inserted, end + inserted, &error.p) && !error);
}

Rect AtspiElement::toGlobal(Rect pixels) {
  // Without a Qt application or a screen the ratio is 1 and the pixels stay as they are. At a
  // ratio of 2, x 300 and width 80 become 150 and 40.
  auto* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
  double ratio = screen ? screen->devicePixelRatio() : 1.0;
  if (ratio <= 0 || ratio == 1.0) return pixels;
  return {pixels.x / ratio, pixels.y / ratio, pixels.width / ratio, pixels.height / ratio};
}

}  // namespace dotaru
