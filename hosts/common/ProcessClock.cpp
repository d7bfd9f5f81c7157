#include "hosts/common/ProcessClock.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <time.h>
#include <unistd.h>

namespace ostrel::host {

std::int64_t ProcessClock::wallNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::int64_t ProcessClock::startedNs() {
  // Field 22 of /proc/self/stat is the start time in clock ticks after boot; the command name in
  // field 2 may hold blanks and brackets, so the fields are counted from its closing bracket.
  constexpr int kFirstAfterName = 3;
  constexpr int kStartTime = 22;
  std::ifstream in("/proc/self/stat");
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  const auto nameEnd = text.rfind(')');
  if (nameEnd == std::string::npos || nameEnd + 2 > text.size()) return wallNs();
  std::istringstream fields(text.substr(nameEnd + 2));
  std::string field;
  for (int i = kFirstAfterName; i < kStartTime; ++i) fields >> field;
  unsigned long long ticks = 0;
  if (!(fields >> ticks)) return wallNs();
  timespec boot{};
  clock_gettime(CLOCK_BOOTTIME, &boot);
  const double sinceBoot = static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) * 1e-9;
  const double started = static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
  return wallNs() - static_cast<std::int64_t>((sinceBoot - started) * 1e9);
}

}  // namespace ostrel::host
