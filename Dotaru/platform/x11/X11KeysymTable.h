#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

struct _XDisplay;

namespace dotaru {

class HeldKeys;

// Which keycodes type a keysym under the current keymap, and spare keycodes bound to keysyms the
// keymap lacks (or to a second key for a keysym, for when the user holds the first). A binding is
// never undone right after its key was typed: editors read the keymap lazily and would type the
// wrong character; bindings stay until release() or releaseTemporary().
class X11KeysymTable {
 public:
  struct Key {
    std::uint8_t keycode;
    bool shift;  // the keysym is on the shifted level
  };

  explicit X11KeysymTable(_XDisplay* display);

  // Re-reads the keymap (after any keymap change); bindings lost with it are forgotten.
  void reload();
  // The layout's own key for the keysym first, then the spare keycodes bound to it.
  std::optional<Key> find(std::uint32_t keysym) const;
  // The first of those keys that the user does not hold.
  std::optional<Key> find(std::uint32_t keysym, const HeldKeys& held) const;
  std::size_t keycodesFor(std::uint32_t keysym) const;
  std::size_t spareCount() const { return spare_.size(); }
  std::uint32_t keysymAt(std::uint8_t keycode) const;
  // Binds a spare keycode; a persistent binding stays until release(). Takes effect in the
  // request stream at once: keys posted after it type the keysym.
  std::optional<Key> bind(std::uint32_t keysym, bool persistent);
  // Like bind, but the keymap changes only at commit(): each change makes every client of the
  // display reload its keymap, so many bindings at once go out as one change. With two keysyms,
  // the second goes on the shifted level (one keycode for a letter and its capital).
  std::optional<Key> stage(std::uint32_t keysym, bool persistent);
  std::optional<Key> stage(std::uint32_t lower, std::uint32_t upper, bool persistent);
  void commit();
  bool hasTemporary() const;
  void releaseTemporary();
  void release();

 private:
  struct Binding {
    std::uint32_t lower;
    std::uint32_t upper;
    bool persistent;
  };
  void addKeys(std::uint8_t keycode, const Binding& binding);
  void unbind(std::uint8_t keycode);
  bool commitThroughXkb();
  void commitThroughCore();

  _XDisplay* display_;
  int minKeycode_ = 8, maxKeycode_ = 255;
  std::unordered_map<std::uint32_t, std::vector<Key>> keys_;
  std::unordered_map<std::uint8_t, std::uint32_t> level0_;
  std::set<std::uint8_t> spare_;
  std::map<std::uint8_t, Binding> bindings_;  // by keycode
  // Keysyms (plain, shifted) not yet in the keymap, by keycode.
  std::map<std::uint8_t, std::pair<std::uint32_t, std::uint32_t>> staged_;
};

}  // namespace dotaru
