#include "frontends/core/TrayLinkState.h"

namespace dotaru {

void TrayLinkState::ownerChanged(const std::string& owner) {
  owner_ = owner;
  trustedOwner_.clear();
  correcting_ = false;
  heardChange_ = false;
  if (!owner_.empty()) bus_.askProcess(owner_);
}

void TrayLinkState::processAnswered(const std::string& owner, std::optional<std::uint32_t> pid) {
  if (owner != owner_ || owner_.empty() || !trustedOwner_.empty()) return;
  if (!pid || !trusted_(*pid)) return;  // a stranger holds the name: no correction, nothing sent to it
  trustedOwner_ = owner_;
  bus_.askCorrecting(owner_);
}

void TrayLinkState::correctingAnswered(const std::string& owner, bool correcting) {
  if (!isTray(owner) || heardChange_) return;  // a change signalled meanwhile is newer
  correcting_ = correcting;
}

void TrayLinkState::correctingChanged(const std::string& sender, bool correcting) {
  if (!isTray(sender)) return;
  correcting_ = correcting;
  heardChange_ = true;
}

}  // namespace dotaru
