#include "X11Fcitx5Rig.h"

namespace dotaru::test {

X11Fcitx5Rig::X11Fcitx5Rig(const std::string& buildFolder, const std::function<void()>& prepare)
    : session_(std::make_unique<X11Fcitx5Session>(buildFolder, prepare)) {}

}  // namespace dotaru::test
