#pragma once
// HTTP as a host's main loop drives it: requests move on and their callbacks run only when the loop
// polls, between frames. The network uses curl; a test may put another transport in its place.

#include <cstddef>

#include "platform/HttpClient.h"

namespace ostrel::host {

class PolledHttpClient : public HttpClient {
public:
  // Moves transfers on and delivers the finished ones; returns how many callbacks ran.
  virtual int poll() = 0;
  // Sleeps until an open transfer has news or `seconds` pass.
  virtual void wait(double seconds) = 0;
  // Requests that the loop still waits on the network for.
  [[nodiscard]] virtual std::size_t inFlight() const = 0;
};

}  // namespace ostrel::host
