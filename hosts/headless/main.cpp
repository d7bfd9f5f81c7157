// ostrel-drive: the client without a window, driven one command a line on standard input.

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "hosts/headless/Driver.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/HeadlessOptions.h"

namespace {

// The package is built beside the program.
std::filesystem::path packageBesideProgram(const char* argv0) {
  std::error_code error;
  auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) program = std::filesystem::absolute(argv0, error);
  return program.parent_path() / "package";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace ostrel::host;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const auto parsed = HeadlessOptions::parse(arguments, packageBesideProgram(argv[0]));
  if (!parsed.options) {
    (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.output << '\n';
    return parsed.exitCode;
  }
  HeadlessHost host(*parsed.options);
  {
    Driver driver(host);
    driver.run(std::cin, std::cout);
  }
  return 0;
}
