// The services list coming a second time (asked for again after an error was closed) leaves the
// menu as it was: one column a service, each under its own icon.

#include <gtest/gtest.h>

#include "JourneyFixture.h"
#include "app/AppController.h"
#include "data/providers/ProviderMgr.h"
#include "features/menu/XmbWindow.h"
#include "widgets/carousels/HorizontalCarousel.h"
#include "widgets/containers/ColumnContainer.h"

namespace ostrel::test {
namespace {

class ServicesAgainJourneyTest : public JourneyFixture {};

TEST_F(ServicesAgainJourneyTest, EachServiceKeepsOneColumnUnderItsIcon) {
  startClient();
  run("call loadingFinished []");
  run(R"(call authenticateUser ["demo","demo"])");
  run("wait 2");
  const auto menu = std::dynamic_pointer_cast<XmbWindow>(AppController::getActiveWindow());
  ASSERT_TRUE(menu && menu->horizontalCarousel() && menu->lowerXmb());
  const auto root = menu->horizontalCarousel()->dataSource();
  ASSERT_TRUE(root);
  const auto services = root->children.size();

  ProviderMgr::current()->servicesList().getData(root, {});
  run("wait 2");
  EXPECT_EQ(menu->lowerXmb()->items().size(), services);
  const auto view = run("view");
  for (const auto& item : view["items"]) {
    if (item.value("image", "").find("services_icons/settings") == std::string::npos) continue;
    run("tap " + std::to_string(item["x"].get<double>() + item["w"].get<double>() / 2) + " " +
        std::to_string(item["y"].get<double>() + item["h"].get<double>() / 2));
    break;
  }
  run("wait 1");
  EXPECT_TRUE(shows("Sign out"));
  EXPECT_FALSE(shows("Change PIN")) << "the column of the service before it";
}

// The host signs in again while the menu shows, away from its first service: the menu starts
// over on the first service, its column under it.
TEST_F(ServicesAgainJourneyTest, ASecondSignInStartsTheMenuOver) {
  startClient();
  run("call loadingFinished []");
  run(R"(call authenticateUser ["demo","demo"])");
  run("wait 2");
  const auto view = run("view");
  for (const auto& item : view["items"]) {
    if (item.value("image", "").find("services_icons/settings") == std::string::npos) continue;
    run("tap " + std::to_string(item["x"].get<double>() + item["w"].get<double>() / 2) + " " +
        std::to_string(item["y"].get<double>() + item["h"].get<double>() / 2));
    break;
  }
  run("wait 1");
  ASSERT_TRUE(shows("Sign out"));

  run(R"(call authenticateUser ["demo","demo"])");
  run("wait 3");
  const auto menu = std::dynamic_pointer_cast<XmbWindow>(AppController::getActiveWindow());
  ASSERT_TRUE(menu && menu->horizontalCarousel() && menu->lowerXmb());
  EXPECT_EQ(menu->horizontalCarousel()->selectedItemIndex, 1);
  EXPECT_EQ(menu->lowerXmb()->activeItemIndex(), 1u);
  EXPECT_TRUE(shows("TV-Guide"));
  EXPECT_FALSE(shows("Sign out"));
}

}  // namespace
}  // namespace ostrel::test
