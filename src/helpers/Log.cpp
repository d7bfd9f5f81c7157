#include "helpers/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace ostrel {
namespace {

// Hosts may log from their decoding or player threads, so the sink is guarded.
std::mutex& sinkMutex() {
  static std::mutex mutex;
  return mutex;
}

Log::Sink& currentSink() {
  static Log::Sink sink;
  return sink;
}

const char* prefix(Log::Level level) {
  switch (level) {
    case Log::Level::debug:
      return "debug: ";
    case Log::Level::info:
      return "";
    case Log::Level::warning:
      return "warning: ";
    case Log::Level::error:
      return "error: ";
  }
  return "";
}

}  // namespace

Log::Sink Log::setSink(Sink sink) {
  const std::lock_guard lock(sinkMutex());
  return std::exchange(currentSink(), std::move(sink));
}

void Log::write(Level level, std::string_view line) {
  const std::lock_guard lock(sinkMutex());
  if (currentSink()) {
    currentSink()(level, line);
    return;
  }
  std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(line.size()), line.data());
}

}  // namespace ostrel
