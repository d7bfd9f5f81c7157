#pragma once
// The client's configuration for this run: where the middleware is, which catalogue to read, the
// session of the logged-in user and this device's identity. One instance belongs to the live client;
// whoever sets a field sets it for every reader.

#include <optional>
#include <string>

namespace ostrel {

// The middleware address is chosen when the client is built (the CMake setting OSTREL_DEFAULT_SERVER).
#ifndef OSTREL_DEFAULT_SERVER
#define OSTREL_DEFAULT_SERVER "http://127.0.0.1:8750/json/api"
#endif

struct Preferences {
  static constexpr const char* kDefaultServerUrl = OSTREL_DEFAULT_SERVER;
  static constexpr const char* kDefaultLanguage = "en_US";

  std::string serverUrl = kDefaultServerUrl;
  std::string language = kDefaultLanguage;
  std::optional<std::string> sessionId;
  std::optional<std::string> device;
  std::optional<std::string> deviceType;
};

}  // namespace ostrel
