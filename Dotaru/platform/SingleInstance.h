#pragma once

#include <functional>
#include <string>

#include "Dotaru/platform/InstanceRequest.h"

namespace dotaru {

// One Dotaru per desktop session: the first launch claims the session, a later one hands its
// request over to it and ends.
class SingleInstance {
 public:
  enum class Claim {
    first,       // this process is the one instance: go on starting
    handedOver,  // the running one has the request: end with success
    refused,     // another runs and could not be reached, or refused the request: problem() says why
  };
  // Carries out a request in the running instance; false for one it does not know.
  using Handler = std::function<bool(const InstanceRequest&)>;

  virtual ~SingleInstance() = default;

  virtual Claim claim(const InstanceRequest& request) = 0;
  // Requests from later launches, once claimed first; they arrive through the event loop.
  virtual void onRequest(Handler handler) = 0;
  // Why the claim was refused; a warning after a first claim that could not be made safely.
  virtual std::string problem() const = 0;
};

}  // namespace dotaru
