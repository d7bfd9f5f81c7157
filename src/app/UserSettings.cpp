/*
 * Converts one user's entry between JSON and typed fields. Reading takes the typed members one by
 * one, with a default or nothing for those that are absent, and gathers the rest in others_.
 * Writing starts from a copy of others_ and lays the typed members over it, so a member unknown
 * here survives the round trip. The key constants are shared by both directions and by the table
 * that tells typed members from the rest.
 */
#include "app/UserSettings.h"

#include <array>

namespace ostrel {

namespace {

constexpr const char* kStoredSession = "storedSession";
constexpr const char* kFavorites = "favorites";
constexpr const char* kShowFavoritesTooltip = "showFavoritesTooltip";
constexpr const char* kPin = "pin";
constexpr const char* kPinBlockedAt = "pinBlockedAt";
constexpr const char* kBlockedChannels = "blockedChannels";
constexpr const char* kBlockedCategories = "blockedCategories";
constexpr const char* kMpaaRating = "mpaa_rating";
constexpr const char* kRemoteDevice = "remoteDevice";

// The members typed here; everything else is kept as it came.
constexpr std::array kTypedKeys{kStoredSession, kFavorites,       kShowFavoritesTooltip, kPin,
                                kPinBlockedAt,  kBlockedChannels, kBlockedCategories,    kMpaaRating,
                                kRemoteDevice};

// A typed member must be in the table as well as in fromJson() and toJson(). If it were missing
// here, others_ would keep its old value, and clearing the field would not remove it from the
// output.
bool isTyped(std::string_view key) {
  for (const char* typed : kTypedKeys) {
    if (key == typed) return true;
  }
  return false;
}

std::vector<Id> readIds(const RecordList& list) {
  std::vector<Id> ids;
  for (const Record element : list) {
    // Elements that give no id are skipped; the others keep their order, duplicates included.
    if (auto id = element.asId()) ids.push_back(std::move(*id));
  }
  return ids;
}

nlohmann::json writeIds(const std::vector<Id>& ids) {
  // Starting from array() makes an empty list come out as [] and not as null.
  auto list = nlohmann::json::array();
  for (const Id& id : ids) list.push_back(id.toJson());
  return list;
}

// A list without a whole-number id cannot be addressed, so it is left out.
std::optional<FavoritesListEntry> readFavorite(const Record& entry) {
  const auto id = entry.integer("id");
  if (!id) return std::nullopt;
  return FavoritesListEntry{*id, entry.text("name").value_or(""), readIds(entry.list("channels"))};
}

nlohmann::json writeFavorite(const FavoritesListEntry& entry) {
  // The two type members are constants added on every write; readFavorite() does not look at them.
  return {{"id", entry.id},
          {"name", entry.name},
          {"service_type", FavoritesListEntry::kServiceType},
          {"type", FavoritesListEntry::kType},
          {"channels", writeIds(entry.channels)}};
}

template <typename T>
void putIfSet(nlohmann::json& object, const char* key, const std::optional<T>& value) {
  // An empty value leaves the key out instead of writing null. As others_ holds no typed key, a
  // cleared field disappears from the entry.
  if (value) object[key] = *value;
}

}  // namespace

UserSettings UserSettings::fromJson(const nlohmann::json& value) {
  UserSettings settings;
  const Record record(value);
  // Anything but an object gives the defaults: no lists, no pin, and the tooltip on.
  if (!record.isObject()) return settings;
  settings.storedSession = record.text(kStoredSession);
  for (const Record entry : record.list(kFavorites)) {
    if (auto favorite = readFavorite(entry)) settings.favorites.push_back(std::move(*favorite));
  }
  // The tooltip is off only when the entry says false.
  settings.showFavoritesTooltip = record.boolean(kShowFavoritesTooltip).value_or(true);
  settings.pin = record.text(kPin);
  settings.pinBlockedAt = record.number(kPinBlockedAt);
  settings.blockedChannels = readIds(record.list(kBlockedChannels));
  settings.blockedCategories = readIds(record.list(kBlockedCategories));
  settings.mpaaRating = record.text(kMpaaRating);
  settings.remoteDevice = record.text(kRemoteDevice);
  for (const auto& [key, member] : record.members()) {
    if (!isTyped(key)) settings.others_[key] = *member.json();
  }
  return settings;
}

nlohmann::json UserSettings::toJson() const {
  nlohmann::json object = others_;
  putIfSet(object, kStoredSession, storedSession);
  auto lists = nlohmann::json::array();
  for (const auto& entry : favorites) lists.push_back(writeFavorite(entry));
  // Lists and the tooltip flag are written even when empty or at their default, so untouched
  // settings give four members: "favorites", "blockedChannels" and "blockedCategories" as [], and
  // "showFavoritesTooltip" as true.
  object[kFavorites] = std::move(lists);
  object[kShowFavoritesTooltip] = showFavoritesTooltip;
  putIfSet(object, kPin, pin);
  putIfSet(object, kPinBlockedAt, pinBlockedAt);
  object[kBlockedChannels] = writeIds(blockedChannels);
  object[kBlockedCategories] = writeIds(blockedCategories);
  putIfSet(object, kMpaaRating, mpaaRating);
  putIfSet(object, kRemoteDevice, remoteDevice);
  return object;
}

}  // namespace ostrel
