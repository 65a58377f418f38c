/*
 * Keeps a lookup from each keysym to the keycodes that type it, and lends empty keycodes to
 * keysyms that need one. reload() rebuilds the lookup from the server's core mapping. stage() and
 * unbind() change the local tables at once but only note the server's part in staged_, which
 * commit() then sends. Between the two, find() can return a key the server does not know yet, so
 * commit() has to come before that key is posted.
 */
#include "Dotaru/platform/x11/X11KeysymTable.h"

#include <algorithm>

#include "Dotaru/platform/x11/HeldKeys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace dotaru {

X11KeysymTable::X11KeysymTable(Display* display) : display_(display) {
  // Without a display the default range stays, reload() returns at once and the tables stay empty,
  // so find() and stage() give nullopt.
  if (display_) XDisplayKeycodes(display_, &minKeycode_, &maxKeycode_);
  reload();
}

void X11KeysymTable::reload() {
  if (!display_) return;
  int count = maxKeycode_ - minKeycode_ + 1, width = 0;
  KeySym* map = XGetKeyboardMapping(display_, minKeycode_, count, &width);
  // A failed read leaves the old tables in place, as nothing has been cleared yet.
  if (!map) return;
  keys_.clear();
  spare_.clear();
  level0_.clear();
  for (int i = 0; i < count; ++i) {
    auto keycode = static_cast<std::uint8_t>(minKeycode_ + i);
    // The map is one flat array with width keysyms per keycode: with a minimum of 8 and a width of
    // 7, keycode 38 starts at index 30 * 7 = 210.
    const KeySym* syms = map + i * width;
    bool empty = true;
    for (int level = 0; level < width; ++level) empty = empty && syms[level] == NoSymbol;
    if (empty) spare_.insert(keycode);
    level0_[keycode] = syms[0];
  }
  // A binding survives only while the server still has its lower keysym on the plain level. If
  // something else rewrote that keycode, the loop below treats it as an ordinary key again.
  std::erase_if(bindings_, [&](const auto& entry) { return level0_[entry.first] != entry.second.lower; });
  for (int i = 0; i < count; ++i) {
    auto keycode = static_cast<std::uint8_t>(minKeycode_ + i);
    if (bindings_.contains(keycode)) continue;
    // Only the first group's plain and shifted levels: no AltGr, no group switching.
    const KeySym* syms = map + i * width;
    for (int level = 0; level < 2 && level < width; ++level) {
      if (syms[level] == NoSymbol) continue;
      auto& keys = keys_[static_cast<std::uint32_t>(syms[level])];
      // A keycode with the same keysym on both levels is listed once, without Shift. Looking at
      // the last entry is enough, because both levels of a keycode are handled in a row.
      if (keys.empty() || keys.back().keycode != keycode) keys.push_back(Key{keycode, level == 1});
    }
  }
  XFree(map);
  // After the layout's keys: a binding is a second choice for a keysym the layout has.
  for (auto& [keycode, binding] : bindings_) addKeys(keycode, binding);
}

void X11KeysymTable::addKeys(std::uint8_t keycode, const Binding& binding) {
  keys_[binding.lower].push_back(Key{keycode, false});
  if (binding.upper != binding.lower) keys_[binding.upper].push_back(Key{keycode, true});
}

std::optional<X11KeysymTable::Key> X11KeysymTable::find(std::uint32_t keysym) const {
  auto it = keys_.find(keysym);
  // unbind() can leave an empty list behind, so a found entry does not yet mean there is a key.
  if (it == keys_.end() || it->second.empty()) return std::nullopt;
  return it->second.front();
}

// Gives nullopt both when no key has the keysym and when the user holds all of them; keycodesFor()
// tells the two cases apart.
std::optional<X11KeysymTable::Key> X11KeysymTable::find(std::uint32_t keysym, const HeldKeys& held) const {
  auto it = keys_.find(keysym);
  if (it == keys_.end()) return std::nullopt;
  for (auto& key : it->second)
    if (!held.isDown(key.keycode)) return key;
  return std::nullopt;
}

std::size_t X11KeysymTable::keycodesFor(std::uint32_t keysym) const {
  auto it = keys_.find(keysym);
  return it == keys_.end() ? 0 : it->second.size();
}

std::uint32_t X11KeysymTable::keysymAt(std::uint8_t keycode) const {
  auto it = level0_.find(keycode);
  return it == level0_.end() ? 0 : it->second;
}

std::optional<X11KeysymTable::Key> X11KeysymTable::bind(std::uint32_t keysym, bool persistent) {
  // The commit also sends whatever was staged before, and it runs even if no spare keycode was
  // left for this keysym.
  auto key = stage(keysym, persistent);
  commit();
  return key;
}

std::optional<X11KeysymTable::Key> X11KeysymTable::stage(std::uint32_t keysym, bool persistent) {
  return stage(keysym, keysym, persistent);
}

std::optional<X11KeysymTable::Key> X11KeysymTable::stage(std::uint32_t lower, std::uint32_t upper, bool persistent) {
  if (!display_ || spare_.empty()) return std::nullopt;
  // From the top: xdotool takes its scratch keycode from the bottom.
  auto keycode = *spare_.rbegin();
  spare_.erase(keycode);
  // Overwrites a pending clear of the same keycode, so unbinding and staging it again before a
  // commit sends just the new keysyms.
  staged_[keycode] = {lower, upper};
  Binding binding{lower, upper, persistent};
  bindings_[keycode] = binding;
  level0_[keycode] = lower;
  addKeys(keycode, binding);
  // This is the key for lower; the shifted one for upper is reached through find().
  return Key{keycode, false};
}

bool X11KeysymTable::hasTemporary() const {
  return std::ranges::any_of(bindings_, [](const auto& entry) { return !entry.second.persistent; });
}

void X11KeysymTable::releaseTemporary() {
  // Collected first, since unbind() erases from bindings_ and would invalidate the iterator of a
  // loop over it.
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
  // Waits until the server has handled the requests, where releaseTemporary() only sends them off.
  // False keeps queued events.
  if (display_) XSync(display_, False);
}

void X11KeysymTable::unbind(std::uint8_t keycode) {
  // A copy, because the next line destroys the entry while its keysyms are still needed below.
  auto binding = bindings_.at(keycode);
  bindings_.erase(keycode);
  staged_[keycode] = {NoSymbol, NoSymbol};
  spare_.insert(keycode);
  level0_[keycode] = NoSymbol;
  for (auto keysym : {binding.lower, binding.upper})
    std::erase_if(keys_[keysym], [&](const Key& key) { return key.keycode == keycode; });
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
  for (auto [keycode, keysyms] : staged_) {
    if (keysyms.first == NoSymbol) {
      // Zero groups leave the keycode without keysyms, so the next reload() counts it as spare
      // again.
      changed = changed && XkbChangeTypesOfKey(xkb, keycode, 0, XkbGroup1Mask, nullptr, nullptr) == Success;
      continue;
    }
    // Two levels even for one keysym: Shift held by the user changes nothing then.
    int twoLevels[XkbNumKbdGroups] = {XkbTwoLevelIndex};
    changed = changed && XkbChangeTypesOfKey(xkb, keycode, 1, XkbGroup1Mask, twoLevels, nullptr) == Success;
    // Resizing may move the keysym storage, so write through the pointer it returns and not
    // through an earlier one.
    KeySym* syms = changed ? XkbResizeKeySyms(xkb, keycode, 2) : nullptr;
    changed = changed && syms;
    if (syms) {
      syms[0] = keysyms.first;
      syms[1] = keysyms.second;
    }
  }
  if (changed) {
    XkbMapChangesRec changes{};
    changes.changed = XkbKeySymsMask;
    changes.first_key_sym = staged_.begin()->first;
    // The request covers one unbroken range: staged keycodes 250 and 255 give first 250 and count
    // 6.
    changes.num_key_syms = static_cast<unsigned char>(staged_.rbegin()->first - staged_.begin()->first + 1);
    changed = XkbChangeMap(display_, xkb, &changes);
  }
  XkbFreeKeyboard(xkb, 0, True);
  return changed;
}

void X11KeysymTable::commitThroughCore() {
  for (auto [keycode, keysyms] : staged_) {
    KeySym syms[2] = {keysyms.first, keysyms.second};
    // Two keysyms for one keycode per request; a pair of NoSymbol empties the keycode.
    XChangeKeyboardMapping(display_, keycode, 2, syms, 1);
  }
}

}  // namespace dotaru
