// ostrel-bench: the benchmarks, or with --probe one start-up probe in a window of its own (see
// StartupProbe.h); scripts/bench runs the probes and prints their figures.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "bench/StartupProbe.h"

namespace {

// Parses into a ProbeOptions, so an option left out keeps that struct's default, such as 500
// channels or 5 seconds of rest; --probe alone is required.
int probe(int argc, char** argv) {
  ostrel::bench::ProbeOptions options;
  const std::map<std::string, ostrel::bench::ProbeKind> kinds{{"empty", ostrel::bench::ProbeKind::Empty},
                                                              {"drawing", ostrel::bench::ProbeKind::Drawing},
                                                              {"client", ostrel::bench::ProbeKind::Client}};
  CLI::App app{"ostrel-bench --probe: one start-up probe"};
  app.add_option("--probe", options.kind,
                 "empty: an empty window; drawing: the window after two quads; client: the client on the menu and "
                 "then the guide")
      ->required()
      ->transform(CLI::CheckedTransformer(kinds));
  app.add_option("--since", options.startedNs, "wall-clock nanoseconds when the process was started");
  app.add_option("--server", options.server, "the operator's API base address");
  app.add_option("--settings", options.settingsFile, "the settings file, holding a kept session");
  app.add_option("--package", options.packageDir, "the package folder");
  app.add_option("--channels", options.channels, "the operator's channel count");
  app.add_option("--rest", options.restSeconds, "seconds at rest for the idle figures");
  // On a bad option or --help the macro returns from probe with CLI11's exit code, so no window
  // opens.
  CLI11_PARSE(app, argc, argv);
  return ostrel::bench::runStartupProbe(options);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  // The prefix test accepts --probe=empty as well. It comes before Google Benchmark sees the
  // arguments, which would report the probe's options as unrecognized.
  for (const auto argument : arguments) {
    if (argument.rfind("--probe", 0) == 0) return probe(argc, argv);
  }
  // Initialize takes the flags it knows out of argc and argv; whatever is left is reported and
  // ends the run with 1.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
