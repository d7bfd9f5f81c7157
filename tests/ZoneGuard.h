#pragma once
// Sets the process's time zone for the life of a test and puts the old one back, so that tests of
// local time can pick the zones whose offsets or clock changes they are about.

#include <cstdlib>
#include <ctime>
#include <string>

namespace ostrel::test {

class ZoneGuard {
public:
  explicit ZoneGuard(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneGuard() {
    if (old_.empty()) {
      unsetenv("TZ");
    } else {
      setenv("TZ", old_.c_str(), 1);
    }
    tzset();
  }
  ZoneGuard(const ZoneGuard&) = delete;
  ZoneGuard& operator=(const ZoneGuard&) = delete;

private:
  std::string old_;
};

}  // namespace ostrel::test
