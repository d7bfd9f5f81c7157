#pragma once
// The rules of PIN entry, apart from where the PIN and the block are kept: a right PIN is accepted,
// an empty one is not counted, and the third wrong one in a row blocks entry for 15 minutes. The
// count of wrong PINs lives here, in memory, as long as the client does: one count for each
// subscriber, so that signing out gives no more tries and another subscriber inherits none.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

class PinGuard {
public:
  static constexpr int kMaxAttempts = 3;
  static constexpr double kBlockSeconds = 900;  // 15 minutes

  struct Verdict {
    enum class Kind { Accepted, Wrong, Empty, Blocked };
    Kind kind = Kind::Empty;
    int attemptsLeft = 0;     // after a wrong PIN: 2, then 1
    double secondsLeft = 0;   // while blocked
    bool blockedNow = false;  // this PIN was the third wrong one: the block starts now
  };

  // The seconds left of a block that started at `blockedAt`; none once it is over. A start in the
  // future (a clock put back) blocks for no more than a whole block.
  [[nodiscard]] static std::optional<double> secondsLeft(std::optional<double> blockedAt, double now);

  // `account` is the subscriber whose PIN it is; `stored` is the PIN in force in its kept form
  // (StoredPin); `now` and `blockedAt` are seconds since the epoch.
  Verdict verify(std::string_view account, std::string_view entered, std::string_view stored,
                 std::optional<double> blockedAt, double now);

  [[nodiscard]] int attempts(std::string_view account) const;

private:
  std::map<std::string, int, std::less<>> attempts_;
};

}  // namespace ostrel
