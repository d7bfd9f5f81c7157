#pragma once
// The network between the client and a demo operator in the same process, on the stepped clock: a
// request is answered when it is made and the reply comes at a later frame. Unruly, it holds replies
// back for a while (so that they overtake each other), loses some (status 0 after a while, as a
// time-out) and lets the operator misbehave; calm, every reply comes at the next poll. A journey may
// also hold the replies to one kind of request back until it lets them go.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "demo/Operator.h"
#include "demo/ReplyFaults.h"
#include "hosts/common/PolledHttpClient.h"

namespace ostrel::test {

class OperatorLink final : public host::PolledHttpClient {
public:
  // `base` is the operator's public address; `media` the folder it serves under /media/.
  OperatorLink(demo::Operator& target, std::string base, std::filesystem::path media, std::uint64_t seed);

  // The clock that replies are held against; until set, every reply is due at once.
  void setClock(std::function<double()> now) { now_ = std::move(now); }
  void setUnruly(bool unruly);
  [[nodiscard]] bool unruly() const { return unruly_; }
  // Holds back the replies to the requests whose address holds `part`, until releaseHeld(). The
  // operator acts on such a request when it is made, as on any other; only its answer waits.
  void holdRepliesTo(std::string part) { holding_ = std::move(part); }
  // The replies held back by holdRepliesTo come at the next poll, and later ones are no longer held.
  void releaseHeld();

  void get(HttpRequest request, Callback done) override;
  int poll() override;
  void wait(double) override {}
  // Replies due by now; held ones come at their frame however long the driver waits.
  [[nodiscard]] std::size_t inFlight() const override;
  [[nodiscard]] std::size_t held() const { return held_.size(); }

private:
  struct Held {
    double due = 0;
    std::uint64_t order = 0;
    HttpResponse reply;
    Callback done;
  };

  HttpResponse answer(const HttpRequest& request);
  double now() const { return now_ ? now_() : 0; }

  demo::Operator& target_;
  std::string base_;
  std::filesystem::path media_;
  std::mt19937_64 random_;
  demo::ReplyFaults faults_;
  std::function<double()> now_;
  std::vector<Held> held_;
  std::optional<std::string> holding_;
  std::uint64_t nextOrder_ = 0;
  bool unruly_ = false;
};

}  // namespace ostrel::test
