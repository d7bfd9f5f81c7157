/*
 * Checks the entries a favourites column gets from the user's saved settings: first the one for
 * adding a list, then one for each saved list. Setting the cursor on the node is what asks the
 * provider, which answers within that call and without an HTTP request, so the children can be
 * read straight afterwards.
 */
#include "data/providers/FavoritesDataProvider.h"

#include <gtest/gtest.h>

#include "data/ProviderFixture.h"

namespace ostrel {
namespace {

using nlohmann::json;

class FavoritesDataProviderTest : public ProviderFixture {
protected:
  TreeNodePtr column = TreeNode::create(nullptr, json{{"service_type", "FAVORITES"}, {"type", "favorites"}});
};

TEST_F(FavoritesDataProviderTest, TheAddEntryAloneWithoutSavedLists) {
  AppController::setUser("anna");
  column->setCursor(1, 10);  // answered before it returns
  EXPECT_EQ(column->totalResults, 1);
  EXPECT_EQ(column->children[0]->meta().text("type"), "favorites::addList");
  EXPECT_EQ(column->children[0]->meta().text("service_type"), "favorites");
  EXPECT_TRUE(http.pending.empty());
}

TEST_F(FavoritesDataProviderTest, OneEntryPerSavedListInStoredOrder) {
  AppController::setUser("anna");
  auto settings = AppController::settings();
  // Neither the ids (4, 2) nor the names are in ascending order, so sorting by either would show
  // below.
  settings->favorites = {{4, "Sport", {Id(1), Id("x")}}, {2, "News", {}}};
  AppController::saveSettings(settings);

  column->setCursor(1, 10);
  ASSERT_EQ(column->children.size(), 3U);
  const auto sport = column->children[1]->meta();
  EXPECT_EQ(sport.text("name"), "Sport");
  EXPECT_EQ(sport.text("type"), "favorites::list");
  EXPECT_EQ(sport.integer("id"), 4);
  // Channel ids may be numbers or text within one list.
  EXPECT_EQ(sport.list("channels")[1].asText(), "x");
  EXPECT_EQ(column->children[2]->meta().text("name"), "News");
}

}  // namespace
}  // namespace ostrel
