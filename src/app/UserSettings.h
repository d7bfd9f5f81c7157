#pragma once
// What the client remembers about one user between runs: the stored session, the favourite lists,
// parental-control choices and the chosen set-top box. Read from the settings document without ever
// failing (a member of the wrong kind is absent) and written back with every member it did not know.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "helpers/Id.h"
#include "helpers/Record.h"

namespace ostrel {

// One favourite channel list, in the order its channels were added.
struct FavoritesListEntry {
  static constexpr const char* kServiceType = "favorites";
  static constexpr const char* kType = "favorites::list";

  std::int64_t id = 0;
  std::string name;
  std::vector<Id> channels;
};

class UserSettings {
public:
  [[nodiscard]] static UserSettings fromJson(const nlohmann::json& value);
  [[nodiscard]] nlohmann::json toJson() const;

  // A member this record does not type, as it was read (ceilings of other rating systems, rating
  // labels to lock); absent when there is none.
  [[nodiscard]] Record other(std::string_view key) const { return Record(others_).member(key); }

  std::optional<std::string> storedSession;
  std::vector<FavoritesListEntry> favorites;
  bool showFavoritesTooltip = true;
  std::optional<std::string> pin;
  std::optional<double> pinBlockedAt;  // seconds since the epoch
  std::vector<Id> blockedChannels;
  std::vector<Id> blockedCategories;
  std::optional<std::string> mpaaRating;
  std::optional<std::string> remoteDevice;

private:
  nlohmann::json others_ = nlohmann::json::object();
};

}  // namespace ostrel
