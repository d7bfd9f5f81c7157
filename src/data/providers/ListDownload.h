#pragma once
// When a list that a provider keeps whole must be downloaded again. A download answers refreshes for
// a while, and only in the login session (or sign-in attempt) that fetched it, since the list is that
// subscriber's. A request on its way counts only while its session lives: its reply reaches no
// other, so a later session sends its own.

#include <cstdint>
#include <optional>

#include "helpers/Lifetime.h"
#include "platform/Clock.h"

namespace ostrel {

class ListDownload {
public:
  ListDownload(const Clock& clock, double maxAgeSeconds) : clock_(clock), maxAgeSeconds_(maxAgeSeconds) {}

  // The held list may answer a refresh: downloaded at most the age ago, in the session still running.
  [[nodiscard]] bool fresh() const;
  // A request of the running session is on its way.
  [[nodiscard]] bool pending() const;

  // A request goes out, in the running session; the number names it to answered().
  std::uint64_t sent();
  // The reply to request `request` came back, whatever it held. False when the list was forgotten
  // after that request went out: its list is the one forgotten, and is not to be kept or handed on.
  bool answered(std::uint64_t request);
  // The reply's list reached a listener: it answers refreshes from now on.
  void downloaded();
  // Nothing held answers a refresh, no request counts as on its way, and the replies to those on
  // their way are stale.
  void forget();

private:
  const Clock& clock_;
  double maxAgeSeconds_;
  std::optional<double> downloadedAt_;
  Lifetime::Token downloadedIn_;
  std::optional<Lifetime::Token> pending_;
  std::uint64_t lastSent_ = 0;
  std::uint64_t forgottenUpTo_ = 0;  // requests sent up to this one bring a forgotten list
};

}  // namespace ostrel
