#include "features/parental/PinGuard.h"

#include <algorithm>

#include "features/parental/StoredPin.h"

namespace ostrel {

std::optional<double> PinGuard::secondsLeft(std::optional<double> blockedAt, double now) {
  if (!blockedAt) return std::nullopt;
  const double left = kBlockSeconds - (now - *blockedAt);
  if (left <= 0) return std::nullopt;
  return std::min(left, kBlockSeconds);
}

PinGuard::Verdict PinGuard::verify(std::string_view entered, std::string_view stored, std::optional<double> blockedAt,
                                   double now) {
  if (const auto left = secondsLeft(blockedAt, now)) return {Verdict::Kind::Blocked, 0, *left, false};
  if (!entered.empty() && StoredPin::matches(stored, entered)) {
    attempts_ = 0;
    return {Verdict::Kind::Accepted};
  }
  if (entered.empty()) return {Verdict::Kind::Empty};
  if (++attempts_ < kMaxAttempts) return {Verdict::Kind::Wrong, kMaxAttempts - attempts_};
  attempts_ = 0;
  return {Verdict::Kind::Blocked, 0, kBlockSeconds, true};
}

}  // namespace ostrel
