/*
 * Judges one PIN entry at a time: a running block is tested first, then the PIN, and only a wrong,
 * non-empty PIN raises the account's count. The caller supplies the block's start and has to keep
 * it, since a verdict with blockedNow set stores nothing here but the cleared count.
 */
#include "features/parental/PinGuard.h"

#include <algorithm>

#include "features/parental/StoredPin.h"

namespace ostrel {

std::optional<double> PinGuard::secondsLeft(std::optional<double> blockedAt, double now) {
  if (!blockedAt) return std::nullopt;
  const double left = kBlockSeconds - (now - *blockedAt);
  if (left <= 0) return std::nullopt;
  // A block begun at 1000 has 600 seconds left at 1300; at 900 the sum gives 1000, which is cut to
  // 900.
  return std::min(left, kBlockSeconds);
}

PinGuard::Verdict PinGuard::verify(std::string_view account, std::string_view entered, std::string_view stored,
                                   std::optional<double> blockedAt, double now) {
  if (const auto left = secondsLeft(blockedAt, now)) return {Verdict::Kind::Blocked, 0, *left, false};
  if (!entered.empty() && StoredPin::matches(stored, entered)) {
    attempts_.erase(std::string(account));
    return {Verdict::Kind::Accepted};
  }
  if (entered.empty()) return {Verdict::Kind::Empty};
  auto& attempts = attempts_[std::string(account)];
  if (++attempts < kMaxAttempts) return {Verdict::Kind::Wrong, kMaxAttempts - attempts};
  // The count starts afresh, so three tries are open again after the block.
  attempts_.erase(std::string(account));
  return {Verdict::Kind::Blocked, 0, kBlockSeconds, true};
}

int PinGuard::attempts(std::string_view account) const {
  const auto found = attempts_.find(account);
  return found == attempts_.end() ? 0 : found->second;
}

}  // namespace ostrel
