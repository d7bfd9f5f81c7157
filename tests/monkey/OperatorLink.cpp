/*
 * Plays the network for one run on a stepped clock. A request is answered in full when it is made,
 * from the media folder or by the operator, and the finished reply is queued with a due time. A
 * later poll moves the due replies out of the queue and calls their callbacks in order. One seed
 * feeds the random draws for loss, delay and damage, so a run can be repeated only if its requests
 * come in the same order.
 */
#include "tests/monkey/OperatorLink.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

namespace ostrel::test {
namespace {

constexpr double kLostChance = 0.03;
constexpr double kLostAfterSeconds = 20;  // as the host's stall time-out
constexpr double kDelayedChance = 0.3;
constexpr double kMeanDelaySeconds = 1.5;
constexpr double kDamagedImageChance = 0.05;
constexpr std::string_view kMediaPath = "/media/";
// Infinity is never at or before the clock, so such a reply stays queued until releaseHeld() gives
// it a real due time.
constexpr double kUntilReleased = std::numeric_limits<double>::infinity();

}  // namespace

OperatorLink::OperatorLink(demo::Operator& target, std::string base, std::filesystem::path media, std::uint64_t seed)
    : target_(target), base_(std::move(base)), media_(std::move(media)), random_(seed), faults_(seed ^ 0x5eed) {}

void OperatorLink::setUnruly(bool unruly) {
  unruly_ = unruly;
  faults_.setEnabled(unruly);
}

HttpResponse OperatorLink::answer(const HttpRequest& request) {
  // An address outside the base gets the same empty response that a lost reply gets.
  if (request.url.rfind(base_, 0) != 0) return {};  // no such host
  const std::string target = request.url.substr(base_.size());
  auto wire = demo::Request::get(target);
  for (const auto& [name, value] : request.headers) wire.withHeader(name, value);
  if (wire.path.rfind(kMediaPath, 0) == 0) {
    const std::filesystem::path relative = wire.path.substr(kMediaPath.size());
    if (std::find(relative.begin(), relative.end(), "..") != relative.end()) return {404, {}};
    std::ifstream in(media_ / relative, std::ios::binary);
    if (!in) return {404, {}};
    std::ostringstream body;
    body << in.rdbuf();
    HttpResponse reply{200, body.str()};
    // The draw happens only while unruly, so media fetched in a calm phase leaves the random
    // sequence untouched.
    if (unruly_ && std::uniform_real_distribution<>(0, 1)(random_) < kDamagedImageChance && !reply.body.empty())
      reply.body.resize(reply.body.size() / 2);
    return reply;
  }
  auto reply = faults_.apply(target_.handle(wire));
  return {reply.status, std::move(reply.body)};
}

void OperatorLink::get(HttpRequest request, Callback done) {
  Held held;
  // The operator has acted on the request even if the reply is lost below, so the client may see a
  // failure for something that took effect.
  held.reply = answer(request);
  held.done = std::move(done);
  held.order = nextOrder_++;
  held.due = now();
  if (unruly_) {
    std::uniform_real_distribution<> unit(0, 1);
    // The delay is drawn only for replies that were not lost, so about 0.97 * 0.3, or 29 in 100,
    // are late.
    if (unit(random_) < kLostChance) {
      held.reply = {};
      held.due += kLostAfterSeconds * unit(random_);
    } else if (unit(random_) < kDelayedChance) {
      held.due += std::exponential_distribution<>(1 / kMeanDelaySeconds)(random_);
    }
  }
  // This comes after the random delays and overrides them; a reply already emptied as lost stays
  // empty while it is held.
  if (holding_ && request.url.find(*holding_) != std::string::npos) held.due = kUntilReleased;
  held_.push_back(std::move(held));
}

void OperatorLink::releaseHeld() {
  holding_.reset();
  const double at = now();
  for (auto& held : held_) {
    if (held.due == kUntilReleased) held.due = at;
  }
}

int OperatorLink::poll() {
  const double at = now();
  // Due replies leave the queue before any callback runs, because a callback that calls get()
  // appends to held_ and would invalidate an iterator into it.
  std::vector<Held> due;
  for (auto it = held_.begin(); it != held_.end();) {
    if (it->due <= at) {
      due.push_back(std::move(*it));
      it = held_.erase(it);
    } else {
      ++it;
    }
  }
  // Replies with the same due time keep the order of their requests, which the erase loop and an
  // unstable sort alone would not promise.
  std::sort(due.begin(), due.end(),
            [](const Held& a, const Held& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  // A callback may make new requests; they are held like any other.
  for (auto& reply : due) reply.done(std::move(reply.reply));
  return static_cast<int>(due.size());
}

std::size_t OperatorLink::inFlight() const {
  const double at = now();
  return static_cast<std::size_t>(
      std::count_if(held_.begin(), held_.end(), [at](const Held& h) { return h.due <= at; }));
}

}  // namespace ostrel::test
