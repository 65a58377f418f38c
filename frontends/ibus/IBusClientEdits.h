#pragma once

#include <ibus.h>

#include "frontends/core/ClientEdits.h"

namespace dotaru {

// The core's steps in one IBus client: the key being handled is the one forwarded back.
class IBusClientEdits : public ClientEdits {
 public:
  IBusClientEdits(IBusEngine* engine, guint keyval, guint keycode, guint state)
      : engine_(engine), keyval_(keyval), keycode_(keycode), state_(state) {}

  void deleteBeforeCaret(int codePoints) override;
  void sendBackspace() override;
  void commit(const std::string& text) override;
  void forwardKey() override;

 private:
  IBusEngine* engine_;
  guint keyval_;
  guint keycode_;
  guint state_;
};

}  // namespace dotaru
