// The one paging rule of the node-bound lists: the next ten entries are asked for only when the
// selection comes within the list's distance of the last entry it holds, and a page that the node
// holds already goes to the list at once.

#include <gtest/gtest.h>

#include <string>

#include "data/TreeNode.h"
#include "widgets/carousels/CarouselFixture.h"
#include "widgets/carousels/CarouselPaging.h"
#include "widgets/carousels/VerticalCarousel.h"

namespace ostrel {
namespace {

using json = nlohmann::json;

class CarouselPagingTest : public test::CarouselFixture {
protected:
  // A list showing the first ten of `total` entries, of which the node has loaded `loaded`.
  std::shared_ptr<VerticalCarousel> list(int total, int loaded) {
    node = TreeNode::create(nullptr, json{{"type", "services::vod::category"}, {"id", 1}});
    node->totalResults = total;
    for (int i = 1; i <= loaded; ++i) node->children.push_back(TreeNode::create(node, json{{"id", i}}));
    auto made = carousel<VerticalCarousel>({{"width", 400}, {"height", 800}, {"nextElementOffset", 100}});
    made->setDataSource(node);
    made->itemsChanged({0, std::min(loaded, 10)});
    return made;
  }

  TreeNodePtr node;
};

TEST_F(CarouselPagingTest, TheNextPageComesOnlyWithinTheDistanceAndOnlyWhileTheNodeHasMore) {
  struct Case {
    std::string what;
    int total, loaded, offset, index;
    int entries;         // what the list holds afterwards
    int cursorPosition;  // where the node's cursor stands afterwards
  };
  const Case cases[] = {
      {"entry 3 of 10 is too far from the end (menu)", 25, 20, 6, 3, 10, 1},
      {"entry 4 of 10 takes the loaded page at once (menu)", 25, 20, 6, 4, 20, 11},
      {"entry 5 of 10 is too far from the end (covers)", 25, 20, 4, 5, 10, 1},
      {"entry 6 of 10 takes the loaded page at once (covers)", 25, 20, 4, 6, 20, 11},
      {"a page not loaded yet is asked for and comes as the node's notice", 25, 10, 6, 4, 10, 11},
      {"a node without more entries is left alone", 10, 10, 6, 9, 10, 1},
  };
  for (const auto& c : cases) {
    const auto carousel = list(c.total, c.loaded);
    ASSERT_EQ(carousel->itemsCount(), std::min(c.loaded, 10)) << c.what;
    node->setCursor(1, 10);
    CarouselPaging::getNextPage(*carousel, c.index, c.offset);
    EXPECT_EQ(carousel->itemsCount(), c.entries) << c.what;
    EXPECT_EQ(node->cursor().pos, c.cursorPosition) << c.what;
    carousel->destroy();
  }
}

}  // namespace
}  // namespace ostrel
