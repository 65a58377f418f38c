#pragma once

#include <functional>
#include <string>

namespace dotaru {

// The input-method engine, a process of its own, seen from the application: it says whether it
// runs, whether a text field it serves has the keyboard focus, and which words an undo gave
// back; the application tells it whether correction acts in the application in front.
class InputMethodLink {
 public:
  // Called on the main thread. An engine that stopped running has no focus either.
  struct Handlers {
    std::function<void(bool running)> running;
    std::function<void(bool hasFocus)> focus;
    std::function<void(const std::string& word)> undone;
  };

  virtual ~InputMethodLink() = default;
  // Starts following the engine; an engine already running is reported through the handlers.
  virtual void start(Handlers handlers) = 0;
  // The engine corrects nothing while this is false, and nothing when no application tells it.
  virtual void publishCorrecting(bool correcting) = 0;
};

}  // namespace dotaru
