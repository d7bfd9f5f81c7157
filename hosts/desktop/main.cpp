// The `ostrel` program: the client in a desktop window.

#include <SDL.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "hosts/common/SettingsFile.h"
#include "hosts/desktop/DesktopApp.h"
#include "hosts/desktop/DesktopOptions.h"

namespace {

// The `package` folder beside the executable.
std::filesystem::path packageBesideProgram() {
  // SDL hands over ownership of this string, so it is freed once the path has copied it. On null
  // the folder is relative to the working directory.
  char* base = SDL_GetBasePath();
  if (!base) return "package";
  std::filesystem::path folder = std::filesystem::path(base) / "package";
  SDL_free(base);
  return folder;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const auto parsed =
      ostrel::host::parseDesktopOptions(arguments, ostrel::host::SettingsFile::defaultPath(), packageBesideProgram());
  // Both texts are printed before the options are checked, so that a run that ends here still
  // shows why.
  std::cout << parsed.out;
  std::cerr << parsed.err;
  if (!parsed.options) return parsed.exitCode;

  ostrel::host::DesktopApp app(*parsed.options);
  if (!app.open()) {
    std::cerr << "ostrel: " << app.error() << '\n';
    return 1;
  }
  return app.run();
}
