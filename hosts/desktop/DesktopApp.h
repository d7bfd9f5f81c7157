#pragma once
// The client in a desktop window: the window and its renderer, the host's parts, and the main loop
// that sleeps until input, a reply, the client's next timer, the player or the push channel wakes
// it, and draws only when the client or the player has something new to show. The client is made,
// and starts on its first requests, while the window opens.

#include <atomic>
#include <iosfwd>
#include <memory>
#include <string>

#include "hosts/desktop/DesktopOptions.h"

namespace ostrel::host {

class DesktopApp {
public:
  explicit DesktopApp(const DesktopOptions& options);
  ~DesktopApp();
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;

  // Opens the window and starts the client; false with a one-line reason in error().
  bool open();
  // Runs until the window is closed; the exit code.
  int run();
  [[nodiscard]] const std::string& error() const { return error_; }

private:
  struct Parts;
  bool openWindow();
  void makeClient();
  // Runs the client's timers and network, without frames, until the window is open.
  void keepClientGoingUntil(const std::atomic<bool>& windowOpen);

  const DesktopOptions& options_;
  std::unique_ptr<Parts> parts_;
  std::string error_;
};

}  // namespace ostrel::host
