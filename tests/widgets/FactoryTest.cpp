/*
 * Checks how a factory picks a builder from the type in a tree node's metadata, and how the
 * sidebar factory sets up a check box with its hooks.
 */
#include "widgets/FactoryBase.h"

#include <gtest/gtest.h>

#include "widgets/SidebarCheckboxFactory.h"
#include "widgets/WidgetFixture.h"

namespace ostrel::test {
namespace {

// Each widget carries the name of its builder in controller, so a test can tell which path made
// it.
class ProductFactory : public FactoryBase {
public:
  ProductFactory() {
    addBuilder("servicesTvProduct", [](const TreeNodePtr&) { return made("product"); });
  }
  [[nodiscard]] WidgetPtr buildDefault(const TreeNodePtr&) const override { return made("default"); }

  static WidgetPtr made(const std::string& by) {
    auto widget = Widget::create<Widget>();
    widget->controller = by;
    return widget;
  }
};

class FactoryTest : public WidgetFixture {};

TEST_F(FactoryTest, TheCamelCasedTypeChoosesTheBuilder) {
  const ProductFactory factory;
  // Separators are dropped and words joined in camel case, so "Services TV_product" also becomes
  // servicesTvProduct. A type without a builder falls to buildDefault(), but a missing or null
  // type yields no widget at all.
  const std::pair<nlohmann::json, std::optional<std::string>> cases[] = {
      {{{"type", "services::tv::product"}}, "product"},
      {{{"type", "Services TV_product"}}, "product"},
      {{{"type", "vod::product"}}, "default"},
      {{{"name", "untyped"}}, std::nullopt},
      {{{"type", nullptr}}, std::nullopt},
  };
  for (const auto& [metadata, by] : cases) {
    SCOPED_TRACE(metadata.dump());
    const auto widget = factory.build(TreeNode::create(nullptr, metadata));
    EXPECT_EQ(widget ? widget->controller : std::nullopt, by);
  }
  EXPECT_FALSE(factory.build(nullptr));
}

TEST_F(FactoryTest, ACheckBoxStartsCheckedWithoutTellingAndTellsOfATap) {
  std::vector<std::string> told;
  const SidebarCheckboxFactory factory;
  auto box = factory.build({std::nullopt, "Meridian One", true, [&](CheckBox&) { told.push_back("check"); },
                            [&](CheckBox&) { told.push_back("uncheck"); }});
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->checked());
  EXPECT_EQ(box->label()->text(), "Meridian One");
  EXPECT_TRUE(told.empty());
  // The box began checked, so the first tap reports "uncheck".
  box->handleTouch({TouchKind::Tap});
  EXPECT_EQ(told, std::vector<std::string>{"uncheck"});
  box->destroy();
}

}  // namespace
}  // namespace ostrel::test
