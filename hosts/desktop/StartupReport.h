#pragma once
// The start-up figure of the desktop program: once the first frame that shows the main menu with its
// services has been presented, one line of JSON says how many milliseconds that came after the kernel
// started the process, with the stages noted on the way. Nothing is printed before or after.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace ostrel::host {

class StartupReport {
public:
  explicit StartupReport(std::ostream& out);

  // A stage reached at `atNs` (wall-clock nanoseconds), given in the line as "<name>Ms".
  void note(std::string name, std::int64_t atNs);
  // After each presented frame: prints the line at the first one that shows the menu.
  void framePresented();
  [[nodiscard]] bool printed() const { return printed_; }

  // Whether the client shows its main menu with its services and nothing over it but the top bar:
  // the menu is the window on top, no pop-up or loading overlay shows, the row holds the services
  // and the selected service's list its entries.
  [[nodiscard]] static bool menuShown();

private:
  std::ostream& out_;
  std::int64_t startedNs_;
  std::vector<std::pair<std::string, std::int64_t>> stages_;
  int frames_ = 0;
  bool printed_ = false;
};

}  // namespace ostrel::host
