#pragma once
// Everything a host hands to the client. The host owns each part and keeps it alive for as long as
// the client that it was given to.

#include <cstddef>
#include <functional>
#include <string>

#include "platform/Clock.h"
#include "platform/Environment.h"
#include "platform/FontRasterizer.h"
#include "platform/HttpClient.h"
#include "platform/ImageDecoder.h"
#include "platform/NativeHelper.h"
#include "platform/PackageFiles.h"
#include "platform/SoftKeyboard.h"

namespace ostrel {

struct Host {
  Environment environment;
  Clock* clock = nullptr;
  HttpClient* http = nullptr;
  ImageDecoder* images = nullptr;
  FontRasterizer* fonts = nullptr;
  PackageFiles* package = nullptr;
  SoftKeyboard* keyboard = nullptr;
  NativeHelper* native = nullptr;
  // Memory in use by the application's own data, in kilobytes.
  std::function<std::size_t()> memoryInUseKb = [] { return std::size_t{0}; };
  // API base address used while the settings hold no "mwUrl"; empty: the build's default.
  std::string defaultServer;
};

}  // namespace ostrel
