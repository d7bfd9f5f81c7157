#pragma once
// The start-up, memory and rest figures, each from a fresh process with a real window and GPU
// renderer: an empty SDL window that draws its first frame, the same window once it has drawn a
// picture and a plain quad (the driver's own cost of drawing anything), or the client that resumes a
// kept session on the menu, opens the guide and is left at rest. One line of JSON tells what was
// measured.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace ostrel::bench {

enum class ProbeKind {
  Empty,    // an empty window that draws its first frame
  Drawing,  // the empty window, which then draws two quads through the client's renderer
  Client,   // the client on the menu, then the guide, then at rest
};

struct ProbeOptions {
  ProbeKind kind = ProbeKind::Empty;
  // Wall-clock nanoseconds at which the process was started, as the caller read them just before;
  // none: the kernel's start time of the process, to a hundredth of a second.
  std::optional<std::int64_t> startedNs;
  std::string server;
  std::filesystem::path settingsFile;
  std::filesystem::path packageDir;
  std::size_t channels = 500;
  double restSeconds = 5;
};

// Runs one probe and prints its line; the exit code.
int runStartupProbe(const ProbeOptions& options);

}  // namespace ostrel::bench
