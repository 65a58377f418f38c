#pragma once

#include <functional>
#include <string>

namespace dotaru {

// The input-method engine, a process of its own, seen from the application: it says whether it
// runs, whether a text field it serves has the keyboard focus, which words an undo gave back and
// which of the user's shortcuts was pressed in such a field; the application tells it whether
// correction acts in the application in front, and gives it text to type into that field.
class InputMethodLink {
 public:
  // Called on the main thread. An engine that stopped running has no focus either.
  struct Handlers {
    std::function<void(bool running)> running;
    std::function<void(bool hasFocus)> focus;
    std::function<void(const std::string& word)> undone;
    std::function<void(const std::string& shortcutName)> shortcut;
  };

  virtual ~InputMethodLink() = default;
  // Starts following the engine; an engine already running is reported through the handlers.
  virtual void start(Handlers handlers) = 0;
  // The engine corrects nothing while this is false, and nothing when no application tells it.
  virtual void publishCorrecting(bool correcting) = 0;
  // Types text into the field the engine serves, replacing its selection; nothing happens when
  // no such field has the focus any more.
  virtual void commit(const std::string& text) = 0;
};

}  // namespace dotaru
