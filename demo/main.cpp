// ostrel-operator: the demo middleware on 127.0.0.1. Its first line of output is the API base address.

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

#include "demo/Operator.h"
#include "demo/Server.h"

namespace {

constexpr unsigned short defaultPort = 8750;

std::filesystem::path defaultStateFile() {
  // An empty XDG_STATE_HOME counts as unset. With "/x" the result is
  // "/x/ostrel-operator/state.json"; without the variable the path goes below HOME, or below the
  // working directory if HOME is missing too.
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state) {
    return std::filesystem::path(state) / "ostrel-operator" / "state.json";
  }
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".local" / "state" / "ostrel-operator" / "state.json";
}

std::filesystem::path executableDir() {
  std::error_code error;
  // The link names the running binary on Linux. Where it cannot be read, the working directory
  // stands in, so the default media folder then depends on where the program was started.
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path() : self.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"The demo operator: middleware, push server and set-top boxes for the Ostrel client"};
  unsigned short port = defaultPort;
  int channels = 40;
  int boxes = 2;
  double quotaHours = static_cast<double>(ostrel::demo::Recordings::defaultQuotaSeconds) / 3600;
  std::string stateFile = defaultStateFile().string();
  std::string dataDir = OSTREL_DEMO_DATA_DIR;
  std::string mediaDir = (executableDir() / "demo-media").string();
  std::string artOut;
  std::string artTemplates = OSTREL_DEMO_ART_DIR;
  app.add_option("--port", port, "port on 127.0.0.1; 0 picks a free one");
  app.add_option("--channels", channels, "number of channels")->check(CLI::Range(1, 500));
  app.add_option("--boxes", boxes, "number of set-top boxes of the demo subscriber")->check(CLI::Range(0, 20));
  app.add_option("--npvr-quota-hours", quotaHours, "each subscriber's recording space in hours")
      ->check(CLI::Range(0.0, 10000.0));
  app.add_option("--state", stateFile, "file that keeps sessions, devices and recordings");
  app.add_option("--data", dataDir, "folder of the content data files");
  app.add_option("--media", mediaDir, "folder served under /media/");
  app.add_option("--make-art", artOut, "write the logo and poster SVGs into this folder and exit");
  app.add_option("--art", artTemplates, "folder of the SVG templates");
  // This macro returns from main on a bad option and also after --help, so nothing below runs in
  // those cases.
  CLI11_PARSE(app, argc, argv);

  try {
    // Writing the art is a separate mode that opens no port. It uses the catalogue's maximum
    // channel count, whatever --channels says.
    if (!artOut.empty()) {
      ostrel::demo::Catalogue(dataDir, ostrel::demo::Catalogue::maxChannels, "").writeArt(artTemplates, artOut);
      return 0;
    }
    ostrel::demo::OperatorOptions options;
    options.dataDir = dataDir;
    options.channels = channels;
    options.boxes = boxes;
    // The option is in hours and the Operator takes whole seconds: 1.5 becomes 5400, and a
    // fraction of a second is dropped.
    options.npvrQuotaSeconds = static_cast<std::int64_t>(quotaHours * 3600);
    options.stateFile = stateFile;
    ostrel::demo::Server server(mediaDir);
    // The port must be bound before the Operator is made, because its public address contains the
    // number, which with --port 0 is known only now.
    const unsigned short bound = server.listen(port);
    options.publicBase = "http://127.0.0.1:" + std::to_string(bound);
    ostrel::demo::Operator demo(options);
    // The flush matters to a program that starts this one and reads the address through a pipe.
    // The notes for people go to stderr and leave stdout to the address.
    std::cout << demo.apiBase() << std::endl;
    std::cerr << "ostrel-operator: " << channels << " channels, " << boxes
              << " set-top boxes; accounts demo/demo and full/full (every device place taken)" << std::endl;
    server.run(demo);
    return 0;
  } catch (const ostrel::demo::Server::PortTaken& error) {
    // PortTaken derives from std::exception, so its handler has to stand before the general one.
    std::cerr << "ostrel-operator: cannot listen on " << error.what() << std::endl;
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "ostrel-operator: " << error.what() << std::endl;
    return 1;
  }
}
