#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/ProviderFixture.h"
#include "data/providers/PagedDataProvider.h"

namespace ostrel {
namespace {

using nlohmann::json;

// Which kind of entries a service holds decides whether its first page gets a client-made entry.
constexpr const char* kChannel = "services::channel::product";
constexpr const char* kCatchup = "services::catchup_event::category";

class PagingTest : public ProviderFixture {
protected:
  // Page `page` of a service of `total` entries of `type`, ids 1..total (the channel number is the id).
  static json servicePage(int page, int total, const std::string& type) {
    auto items = json::array();
    for (int id = (page - 1) * 10 + 1; id <= std::min(page * 10, total); ++id) {
      items.push_back({{"_type", type}, {"id", id}, {"lcn", id}, {"name", "entry " + std::to_string(id)}});
    }
    return envelope(total, items);
  }

  static int pageOf(const std::string& path) {
    const auto at = path.find("page=");
    return at == std::string::npos ? -1 : std::stoi(path.substr(at + 5));
  }

  // Answers the request at `index` with the page it asked for.
  void answer(std::size_t index, int total, const std::string& type) {
    http.reply(index, servicePage(pageOf(http.path(index)), total, type));
  }

  static int loaded(const TreeNode& node) {
    const auto gap = std::find(node.children.begin(), node.children.end(), nullptr);
    return static_cast<int>(gap - node.children.begin());
  }

  TreeNodePtr service = TreeNode::create(nullptr, json{{"type", "service"}, {"service_type", "TV"}, {"id", 7}});
};

std::vector<std::string> numbered(int first, int last) {
  std::vector<std::string> out;
  for (int id = first; id <= last; ++id) out.push_back(std::to_string(id));
  return out;
}

// A view that asks for position 1 and then one past the last entry loaded, ten at a time, until the
// node is full: every entry lands once, in order, after the client-made entry when there is one.
TEST_F(PagingTest, AViewScrollingToTheEndSeesEveryEntryOnce) {
  for (const auto* type : {kChannel, kCatchup}) {
    for (const int total : {0, 9, 10, 11, 20, 25}) {
      SCOPED_TRACE(std::string(type) + " total " + std::to_string(total));
      http.pending.clear();
      service = TreeNode::create(nullptr, json{{"type", "service"}, {"id", 7}});
      service->setCursor(1, 10);
      for (std::size_t asked = 0; asked < http.pending.size() && asked < 10; ++asked) {
        answer(asked, total, type);
        if (loaded(*service) < service->totalResults.value_or(0)) service->setCursor(loaded(*service) + 1, 10);
      }
      const bool guide = type == std::string(kChannel) && total > 0;
      auto expected = numbered(1, total);
      if (guide) expected.insert(expected.begin(), "system::epg");
      EXPECT_EQ(entries(*service), expected);
      EXPECT_EQ(service->totalResults, static_cast<int>(expected.size()));
      std::vector<int> pages;
      for (std::size_t i = 0; i < http.pending.size(); ++i) pages.push_back(pageOf(http.path(i)));
      std::vector<int> wanted;
      for (int page = 1; page <= std::max(1, (total + 9) / 10); ++page) wanted.push_back(page);
      EXPECT_EQ(pages, wanted);
    }
  }
}

TEST_F(PagingTest, PagesLandWhereTheyWereAskedForWhateverOrderTheyComeIn) {
  service->setCursor(1, 10);
  answer(0, 25, kChannel);
  service->setCursor(12, 10);
  service->setCursor(12, 10);  // already on its way
  service->setCursor(22, 10);
  ASSERT_EQ(http.pending.size(), 3U);

  answer(2, 25, kChannel);
  answer(1, 25, kChannel);
  auto expected = numbered(1, 25);
  expected.insert(expected.begin(), "system::epg");
  EXPECT_EQ(entries(*service), expected);

  // Page 1 fetched again keeps the guide first and everything after it in place.
  service->destroyChildren();
  service->setCursor(1, 10);
  answer(3, 25, kChannel);
  expected.resize(11);
  EXPECT_EQ(entries(*service), expected);
}

TEST_F(PagingTest, RequestPageOfARange) {
  struct Case {
    std::optional<int> total;
    int staticCount;
    Range range;
    int page;
  };
  const std::vector<Case> cases{
      {std::nullopt, 0, {2, 10}, 1},
      {std::nullopt, 0, {11, 10}, 1},
      {13, 0, {1, 10}, 1},
      {13, 0, {1, 11}, 1},
      {13, 0, {2, 9}, 1},
      {13, 0, {2, 10}, 2},
      {14, 1, {2, 10}, 1},
      {14, 1, {12, 10}, 2},
      {0, 0, {0, 1}, 1},
      {25, 0, {21, 5}, 3},
  };
  for (const auto& c : cases) {
    auto node = TreeNode::create(nullptr, json::object());
    node->totalResults = c.total;
    node->staticChildrenCount = c.staticCount;
    EXPECT_EQ(PagedDataProvider::requestPage(*node, c.range), c.page) << c.range.pos << "," << c.range.length;
  }
}

}  // namespace
}  // namespace ostrel
