#include "app/UserSettings.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(UserSettingsTest, ReadsEveryMemberAndWritesItBack) {
  const auto json = nlohmann::json::parse(R"({
    "storedSession": "s1",
    "favorites": [{"id": 2, "name": "News", "service_type": "favorites", "type": "favorites::list",
                   "channels": [5, "a7"]}],
    "showFavoritesTooltip": false, "pin": "4321", "pinBlockedAt": 1700000000,
    "blockedChannels": [5], "blockedCategories": ["kids"], "mpaa_rating": "PG-13", "remoteDevice": "stb-1",
    "age_rating": 12, "content_rating": ["violence"]
  })");
  const auto settings = UserSettings::fromJson(json);

  EXPECT_EQ(settings.storedSession, "s1");
  ASSERT_EQ(settings.favorites.size(), 1u);
  EXPECT_EQ(settings.favorites[0].id, 2);
  EXPECT_EQ(settings.favorites[0].name, "News");
  EXPECT_EQ(settings.favorites[0].channels, (std::vector<Id>{5, "a7"}));
  EXPECT_FALSE(settings.showFavoritesTooltip);
  EXPECT_EQ(settings.pin, "4321");
  EXPECT_EQ(settings.pinBlockedAt, 1700000000.0);
  EXPECT_EQ(settings.blockedChannels, std::vector<Id>{5});
  EXPECT_EQ(settings.blockedCategories, std::vector<Id>{"kids"});
  EXPECT_EQ(settings.mpaaRating, "PG-13");
  EXPECT_EQ(settings.remoteDevice, "stb-1");
  EXPECT_EQ(settings.other("age_rating").asNumber(), 12.0);

  // Round trip: the same document comes back, untyped members included.
  EXPECT_EQ(settings.toJson(), json);
}

TEST(UserSettingsTest, MembersOfTheWrongKindAreAbsent) {
  const auto json = nlohmann::json::parse(R"({
    "storedSession": 12, "showFavoritesTooltip": "no", "pin": 1234, "pinBlockedAt": "soon",
    "favorites": [{"name": "no id"}, "junk", {"id": 1.5}, {"id": 3, "channels": [1, null, {}, 2]}],
    "blockedChannels": {"a": 1}, "mpaa_rating": null
  })");
  const auto settings = UserSettings::fromJson(json);

  EXPECT_FALSE(settings.storedSession);
  EXPECT_TRUE(settings.showFavoritesTooltip);
  EXPECT_FALSE(settings.pin);
  EXPECT_FALSE(settings.pinBlockedAt);
  ASSERT_EQ(settings.favorites.size(), 1u);
  EXPECT_EQ(settings.favorites[0].id, 3);
  EXPECT_EQ(settings.favorites[0].channels, (std::vector<Id>{1, 2}));
  EXPECT_TRUE(settings.blockedChannels.empty());
  EXPECT_FALSE(settings.mpaaRating);

  // A typed member read as absent is not written back in its wrong form.
  const auto written = settings.toJson();
  EXPECT_FALSE(written.contains("pin"));
  EXPECT_FALSE(written.contains("mpaa_rating"));
  EXPECT_EQ(written["showFavoritesTooltip"], true);
}

TEST(UserSettingsTest, SomethingOtherThanAnObjectGivesDefaults) {
  for (const auto& json : {nlohmann::json(), nlohmann::json::array({1}), nlohmann::json("x")}) {
    const auto settings = UserSettings::fromJson(json);
    EXPECT_TRUE(settings.showFavoritesTooltip);
    EXPECT_TRUE(settings.favorites.empty());
    EXPECT_FALSE(settings.pin);
  }
}

}  // namespace
}  // namespace ostrel
