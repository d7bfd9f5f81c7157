#pragma once
// Diagnostics of the client. Lines go to a sink that the host may replace (a test collects them, a
// shipped build may drop them); until then they go to stderr.

#include <functional>
#include <string_view>

namespace ostrel {

class Log {
public:
  enum class Level { debug, info, warning, error };
  using Sink = std::function<void(Level, std::string_view)>;

  // Replaces the sink; an empty one restores stderr. Returns the sink it replaced.
  static Sink setSink(Sink sink);

  static void write(Level level, std::string_view line);
  static void debug(std::string_view line) { write(Level::debug, line); }
  static void info(std::string_view line) { write(Level::info, line); }
  static void warning(std::string_view line) { write(Level::warning, line); }
  static void error(std::string_view line) { write(Level::error, line); }
};

}  // namespace ostrel
