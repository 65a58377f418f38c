#include "Dotaru/platform/x11/X11KeysymTable.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace dotaru {

X11KeysymTable::X11KeysymTable(Display* display) : display_(display) {
  if (display_) XDisplayKeycodes(display_, &minKeycode_, &maxKeycode_);
  reload();
}

void X11KeysymTable::reload() {
  if (!display_) return;
  int count = maxKeycode_ - minKeycode_ + 1, width = 0;
  KeySym* map = XGetKeyboardMapping(display_, minKeycode_, count, &width);
  if (!map) return;
  keys_.clear();
  spare_.clear();
  level0_.clear();
  for (int i = 0; i < count; ++i) {
    auto keycode = static_cast<std::uint8_t>(minKeycode_ + i);
    const KeySym* syms = map + i * width;
    bool empty = true;
    for (int level = 0; level < width; ++level) empty = empty && syms[level] == NoSymbol;
    if (empty) spare_.insert(keycode);
    level0_[keycode] = syms[0];
    if (bindings_.contains(keycode)) continue;
    // Only the first group's plain and shifted levels: no AltGr, no group switching.
    for (int level = 0; level < 2 && level < width; ++level)
      if (syms[level] != NoSymbol) keys_.try_emplace(static_cast<std::uint32_t>(syms[level]), Key{keycode, level == 1});
  }
  XFree(map);
  for (auto it = bindings_.begin(); it != bindings_.end();) {
    if (level0_[it->first] != it->second.keysym) {
      it = bindings_.erase(it);
      continue;
    }
    if (!it->second.alias) keys_[it->second.keysym] = Key{it->first, false};
    ++it;
  }
}

std::optional<X11KeysymTable::Key> X11KeysymTable::find(std::uint32_t keysym) const {
  auto it = keys_.find(keysym);
  if (it == keys_.end()) return std::nullopt;
  return it->second;
}

std::optional<X11KeysymTable::Key> X11KeysymTable::alias(std::uint32_t keysym) const {
  for (auto& [keycode, binding] : bindings_)
    if (binding.alias && binding.keysym == keysym) return Key{keycode, false};
  return std::nullopt;
}

std::uint32_t X11KeysymTable::keysymAt(std::uint8_t keycode) const {
  auto it = level0_.find(keycode);
  return it == level0_.end() ? 0 : it->second;
}

std::optional<X11KeysymTable::Key> X11KeysymTable::bind(std::uint32_t keysym, bool persistent, bool alias) {
  auto key = stage(keysym, persistent, alias);
  commit();
  return key;
}

std::optional<X11KeysymTable::Key> X11KeysymTable::stage(std::uint32_t keysym, bool persistent, bool alias) {
  if (!display_ || spare_.empty()) return std::nullopt;
  // From the top: xdotool takes its scratch keycode from the bottom.
  auto keycode = *spare_.rbegin();
  spare_.erase(keycode);
  staged_[keycode] = keysym;
  bindings_[keycode] = Binding{keysym, persistent, alias};
  level0_[keycode] = keysym;
  Key key{keycode, false};
  if (!alias) keys_[keysym] = key;
  return key;
}

bool X11KeysymTable::hasTemporary() const {
  for (auto& [keycode, binding] : bindings_)
    if (!binding.persistent) return true;
  return false;
}

void X11KeysymTable::releaseTemporary() {
  std::vector<std::uint8_t> temporary;
  for (auto& [keycode, binding] : bindings_)
    if (!binding.persistent) temporary.push_back(keycode);
  for (auto keycode : temporary) unbind(keycode);
  commit();
  if (display_) XFlush(display_);
}

void X11KeysymTable::release() {
  while (!bindings_.empty()) unbind(bindings_.begin()->first);
  commit();
  if (display_) XSync(display_, False);
}

void X11KeysymTable::unbind(std::uint8_t keycode) {
  auto binding = bindings_.at(keycode);
  bindings_.erase(keycode);
  staged_[keycode] = NoSymbol;
  spare_.insert(keycode);
  level0_[keycode] = NoSymbol;
  if (!binding.alias) keys_.erase(binding.keysym);
}

void X11KeysymTable::commit() {
  if (staged_.empty()) return;
  // A single key needs no reading of the map: no round trip on the way to typing it.
  if (display_ && (staged_.size() == 1 || !commitThroughXkb())) commitThroughCore();
  staged_.clear();
}

// One change for all keycodes, so every client reloads its keymap once (a window manager may take
// a tenth of a second for each reload). The keys between the changed ones go back exactly as read.
bool X11KeysymTable::commitThroughXkb() {
  XkbDescPtr xkb = XkbGetMap(display_, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
  if (!xkb) return false;
  bool changed = true;
  for (auto [keycode, keysym] : staged_) {
    if (keysym == NoSymbol) {
      changed = changed && XkbChangeTypesOfKey(xkb, keycode, 0, XkbGroup1Mask, nullptr, nullptr) == Success;
      continue;
    }
    // The same keysym on both levels: Shift held by the user changes nothing.
    int twoLevels[XkbNumKbdGroups] = {XkbTwoLevelIndex};
    changed = changed && XkbChangeTypesOfKey(xkb, keycode, 1, XkbGroup1Mask, twoLevels, nullptr) == Success;
    KeySym* syms = changed ? XkbResizeKeySyms(xkb, keycode, 2) : nullptr;
    changed = changed && syms;
    if (syms) syms[0] = syms[1] = keysym;
  }
  if (changed) {
    XkbMapChangesRec changes{};
    changes.changed = XkbKeySymsMask;
    changes.first_key_sym = staged_.begin()->first;
    changes.num_key_syms = static_cast<unsigned char>(staged_.rbegin()->first - staged_.begin()->first + 1);
    changed = XkbChangeMap(display_, xkb, &changes);
  }
  XkbFreeKeyboard(xkb, 0, True);
  return changed;
}

void X11KeysymTable::commitThroughCore() {
  for (auto [keycode, keysym] : staged_) {
    KeySym syms[2] = {keysym, keysym};
    XChangeKeyboardMapping(display_, keycode, 2, syms, 1);
  }
}

}  // namespace dotaru
