#pragma once
// A misbehaving operator for robustness runs: seeded, it turns some of the replies into error
// statuses of every kind and damages the JSON of others one member at a time (a member dropped,
// emptied, nulled or given another kind), or cuts the body short. Off until enabled.

#include <cstdint>
#include <random>

#include "demo/Response.h"

namespace ostrel::demo {

struct ReplyFaultRates {
  double errorStatus = 0.06;  // the reply becomes an error of some status
  double damagedMember = 0.12;
  double cutBody = 0.02;
};

class ReplyFaults {
public:
  explicit ReplyFaults(std::uint64_t seed, ReplyFaultRates rates = {}) : random_(seed), rates_(rates) {}

  void setEnabled(bool enabled) { enabled_ = enabled; }
  [[nodiscard]] bool enabled() const { return enabled_; }

  // The reply as the misbehaving operator sends it; unchanged while disabled.
  Response apply(Response reply);

private:
  bool chance(double probability) { return std::uniform_real_distribution<>(0, 1)(random_) < probability; }
  std::size_t below(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }

  Response errorReply();
  void damageMember(Response& reply);

  std::mt19937_64 random_;
  ReplyFaultRates rates_;
  bool enabled_ = false;
};

}  // namespace ostrel::demo
