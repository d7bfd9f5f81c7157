#pragma once
// The client's configuration for this run: where the middleware is, which catalogue to read, the
// session of the logged-in user and this device's identity. One instance belongs to the live client;
// whoever sets a field sets it for every reader.

#include <optional>
#include <string>

namespace ostrel {

// The middleware host is chosen when the client is built.
#ifndef OSTREL_DEFAULT_MW_HOST
#define OSTREL_DEFAULT_MW_HOST "localhost:8080"
#endif

struct Preferences {
  static constexpr const char* kDefaultServerUrl = "http://" OSTREL_DEFAULT_MW_HOST "/json/api";
  static constexpr const char* kDefaultLanguage = "en_US";

  std::string serverUrl = kDefaultServerUrl;
  std::string language = kDefaultLanguage;
  std::optional<std::string> sessionId;
  std::optional<std::string> device;
  std::optional<std::string> deviceType;
};

}  // namespace ostrel
