#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "frontends/core/EngineBus.h"

namespace dotaru {

// Follows the tray's org.dotaru.Dotaru.Correction: whether correction acts on the application in
// front. No tray, no correction; and the owner of the tray's name is heard only once its process
// shows to be Dotaru's own tray program, so that no other process of the session can switch
// correction or receive what the user typed. Nothing here waits: the key path reads the last answer.
class TrayLinkState {
 public:
  // Whether the process is Dotaru's tray.
  using Trusted = std::function<bool(std::uint32_t pid)>;

  TrayLinkState(EngineBus& bus, Trusted trusted) : bus_(bus), trusted_(std::move(trusted)) {}

  // The tray's name has a new owner (empty: none).
  void ownerChanged(const std::string& owner);
  // Answers to the bus's questions, for the owner they were asked about (stale ones are dropped).
  void processAnswered(const std::string& owner, std::optional<std::uint32_t> pid);
  void correctingAnswered(const std::string& owner, bool correcting);
  // CorrectingChanged, from whichever sender it came.
  void correctingChanged(const std::string& sender, bool correcting);

  bool correcting() const { return correcting_; }
  // The trusted tray's unique name, or empty.
  const std::string& tray() const { return trustedOwner_; }
  // Whether the sender is the trusted tray.
  bool isTray(const std::string& sender) const { return !trustedOwner_.empty() && sender == trustedOwner_; }

 private:
  EngineBus& bus_;
  Trusted trusted_;
  std::string owner_;          // the name's owner, trusted or not yet
  std::string trustedOwner_;  // the same once its process was checked
  bool correcting_ = false;
  bool heardChange_ = false;  // CorrectingChanged came before the answer to IsCorrecting
};

}  // namespace dotaru
