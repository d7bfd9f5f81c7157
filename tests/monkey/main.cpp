// ostrel-monkey: one seeded monkey run against the in-process demo operator; prints each problem
// and exits with 1 when there was one.

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include "tests/monkey/Monkey.h"

int main(int argc, char** argv) {
  ostrel::test::MonkeyOptions options;
  std::string screen = "1280x800";
  bool trace = false;
  CLI::App app{"A seeded monkey that plays the client against a misbehaving demo operator"};
  app.add_option("--seed", options.seed, "the seed");
  app.add_option("--actions", options.actions, "how many actions");
  app.add_option("--os", options.os, "Android or iOS")->check(CLI::IsMember({"Android", "iOS"}));
  app.add_option("--screen", screen, "WxH");
  app.add_option("--dpi", options.dpi, "screen density");
  app.add_flag("--trace", trace, "print each command before it runs");
  // The macro returns from main by itself on a parse error or a help request, so the lines below
  // see only parsed options.
  CLI11_PARSE(app, argc, argv);
  // Both numbers must be read: 1280x800 gives 2 and goes on, while 1280 alone gives 1 and ends
  // with exit code 2, apart from the 1 that reports problems.
  if (std::sscanf(screen.c_str(), "%dx%d", &options.width, &options.height) != 2) {
    std::cerr << "--screen wants WxH\n";
    return 2;
  }
  options.packageDir = OSTREL_PACKAGE_DIR;
  options.mediaDir = OSTREL_BINARY_DIR "/demo-media";
  options.dataDir = OSTREL_DEMO_DATA_DIR;
  // std::endl flushes each command, so the last one is visible even if running it ends the
  // process.
  if (trace) options.trace = [](const std::string& line) { std::cerr << line << std::endl; };
  ostrel::test::Monkey monkey(options);
  const auto result = monkey.run();
  for (const auto& problem : result.problems) std::cout << problem << '\n';
  // The trace and these tallies go to stderr, which leaves stdout with the problems and, as its
  // last line, the JSON summary.
  if (trace) {
    for (const auto& [name, count] : result.reached) std::cerr << "reached " << name << " " << count << '\n';
    for (const auto& [name, count] : result.touched) std::cerr << "touched " << count << " " << name << '\n';
  }
  std::cout << "{\"seed\":" << options.seed << ",\"actions\":" << result.actions
            << ",\"problems\":" << result.problems.size() << "}" << std::endl;
  return result.problems.empty() ? 0 : 1;
}
