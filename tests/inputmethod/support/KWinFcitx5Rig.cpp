#include "KWinFcitx5Rig.h"

#include <stdexcept>

namespace dotaru::test {

KWinFcitx5Rig::KWinFcitx5Rig(const std::string& buildFolder, const std::function<void()>& prepare)
    : session_(std::make_unique<KWinFcitx5Session>(buildFolder, prepare)) {
  setCorrecting(true);
  if (!awaitCorrection(Kind::gtk3)) throw std::runtime_error("Dotaru's addon does not correct in GTK 3 on KWin");
}

}  // namespace dotaru::test
