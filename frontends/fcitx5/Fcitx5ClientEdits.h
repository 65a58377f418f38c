#pragma once

#include <fcitx-utils/key.h>
#include <fcitx/inputcontext.h>

#include "frontends/core/ClientEdits.h"

namespace dotaru {

// The core's steps in one Fcitx5 input context: the key being handled is the one forwarded back.
class Fcitx5ClientEdits : public ClientEdits {
 public:
  Fcitx5ClientEdits(fcitx::InputContext& context, fcitx::Key key) : context_(context), key_(key) {}

  void deleteBeforeCaret(int codePoints) override;
  void sendBackspace() override;
  void commit(const std::string& text) override;
  void forwardKey() override;

 private:
  fcitx::InputContext& context_;
  fcitx::Key key_;
};

}  // namespace dotaru
