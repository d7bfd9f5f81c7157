// The programme side bar's buttons live on after the factory that built them, which is made for one
// bar: a tap closes that bar, not whatever the factory's place holds by then.

#include "features/guide/EPGSideBarButtonFactory.h"

#include <gtest/gtest.h>

#include <optional>

#include "widgets/AppWidgetFixture.h"
#include "widgets/Button.h"

namespace ostrel::test {
namespace {

class EPGSideBarButtonFactoryTest : public AppWidgetFixture {
protected:
  EPGSideBarButtonFactoryTest() { layout("Button/SideBarButton", R"({"klass": "Button", "layout": {}})"); }
};

TEST_F(EPGSideBarButtonFactoryTest, AButtonClosesItsOwnBarAfterItsFactoryHasGone) {
  std::vector<std::string> closed;
  std::optional<EPGSideBarButtonFactory> factory;
  factory.emplace([&] { closed.push_back("first bar"); });
  const auto button = std::dynamic_pointer_cast<Button>(factory->build(
      TreeNode::create(nullptr, {{"name", "Watch"}, {"type", "watch_channel"}, {"epgData", {{"channel_id", 7}}}})));
  ASSERT_TRUE(button && button->onClickCallback);
  factory.emplace([&] { closed.push_back("second bar"); });  // the next bar's, where the first one was
  factory.reset();

  button->onClickCallback(*button);
  EXPECT_EQ(closed, std::vector<std::string>{"first bar"});
}

}  // namespace
}  // namespace ostrel::test
