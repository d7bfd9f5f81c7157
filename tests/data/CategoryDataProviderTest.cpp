#include "data/providers/CategoryDataProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ProviderFixture.h"

namespace ostrel {
namespace {

using nlohmann::json;

class CategoryDataProviderTest : public ProviderFixture {};

TEST_F(CategoryDataProviderTest, AddressesOfCategoriesAndSearches) {
  struct Case {
    json metadata;
    std::string path;
  };
  const std::vector<Case> cases{
      {{{"type", "services::vod::category"}, {"id", 1}, {"parentServiceId", 2}},
       "/services/2/items?category_id=1&page=1"},
      {{{"type", "search"}, {"parentServiceId", 5}, {"search", "star wars"}},
       "/services/5/items?recursive=true&search_criteria[]=products.name~star%20wars&page=1"},
      {{{"type", "services::internet_radio::category"}, {"id", "r&b"}, {"parentServiceId", "x/y"}},
       "/services/x%2Fy/items?category_id=r%26b&page=1"},
  };
  for (const auto& c : cases) {
    TreeNode::create(nullptr, c.metadata)->setCursor(1, 10);
    EXPECT_EQ(http.lastPath(), c.path);
    EXPECT_EQ(http.pending.back().request.label, "category/items");
  }
  // Without the service there is nothing to ask.
  TreeNode::create(nullptr, json{{"type", "search"}, {"search", "x"}})->setCursor(1, 10);
  EXPECT_EQ(http.pending.size(), cases.size());
}

TEST_F(CategoryDataProviderTest, PagesKeepTheServiceAndRememberProductNames) {
  auto node = TreeNode::create(nullptr, json{{"type", "services::vod::category"}, {"id", 1}, {"parentServiceId", 2}});
  node->setCursor(1, 10);
  http.replyLast(envelope(
      13,
      json::array({{{"_type", "services::vod::category"}, {"id", 8}},
                   {{"_type", "services::vod::product"}, {"id", 243}, {"name", "Heat"}},
                   {{"_type", "services::vod::category"},
                    {"id", 9},
                    {"_embedded", {{"items", {{{"_type", "services::vod::product"}, {"id", 5}, {"name", "Up"}}}}}}}})));
  EXPECT_EQ(entries(*node), (std::vector<std::string>{"8", "243", "9"}));
  EXPECT_EQ(node->totalResults, 13);
  EXPECT_EQ(node->children[0]->meta().integer("parentServiceId"), 2);
  EXPECT_FALSE(node->children[1]->meta().has("parentServiceId"));

  auto& categories = providers.category();
  EXPECT_EQ(categories.getNameForVodId(243), "Heat");
  EXPECT_EQ(categories.getNameForVodId("243"), "Heat");
  EXPECT_EQ(categories.getNameForVodId(5), "Up");  // found at any depth
  EXPECT_FALSE(categories.getNameForVodId(7));
  EXPECT_FALSE(categories.getNameForVodId("24x"));

  node->setCursor(11, 10);
  EXPECT_EQ(http.lastPath(), "/services/2/items?category_id=1&page=2");
  http.replyLast(envelope(13, json::array({{{"_type", "services::vod::product"}, {"id", 11}}})));
  EXPECT_EQ(entries(*node), (std::vector<std::string>{"8", "243", "9", "-", "-", "-", "-", "-", "-", "-", "11"}));

  providers.clearAll();
  EXPECT_FALSE(categories.getNameForVodId(243));
}

TEST_F(CategoryDataProviderTest, OddProductsAreNotRemembered) {
  auto node = TreeNode::create(nullptr, json{{"type", "search"}, {"parentServiceId", 2}, {"search", "x"}});
  node->setCursor(1, 10);
  http.replyLast(envelope(3, json::array({{{"_type", "services::vod::product"}, {"id", nullptr}, {"name", "A"}},
                                          {{"_type", "services::vod::product"}, {"id", 1.5}, {"name", "B"}},
                                          {{"_type", "services::vod::product"}, {"id", 3}, {"name", 4}},
                                          {{"_type", "services::vod::product"}, {"id", "-7"}, {"name", "C"}}})));
  EXPECT_EQ(node->children.size(), 4U);
  EXPECT_FALSE(providers.category().getNameForVodId(3));
  EXPECT_EQ(providers.category().getNameForVodId(-7), "C");
}

}  // namespace
}  // namespace ostrel
