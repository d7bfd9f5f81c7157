/*
 * Checks how a click travels from the options of its sending widget to an action of a registered
 * controller. The fixture registers the test controller with the application, a second local
 * instance does the routing, and the count of runs is read back from the application's own
 * instance.
 */
#include "features/ControllerBase.h"

#include <gtest/gtest.h>

#include <deque>

#include "app/AppFixture.h"
#include "ui/UiFixture.h"

namespace ostrel {
namespace {

using json = nlohmann::json;

class Target : public ControllerBase {
public:
  static constexpr std::string_view kClassName = "Target";
  int opened = 0;

protected:
  std::optional<bool> callAction(std::string_view action, const ClickArgs&) override {
    if (action != "open") return std::nullopt;
    ++opened;
    return true;
  }
};

class ControllerBaseTest : public test::AppFixture {
protected:
  ControllerBaseTest() {
    app.controllers().registerClass<Target>();
    Engine::setCurrent(&engine);
  }
  // The destructor body runs before the members are destroyed, so the engine stops being current
  // while it still exists.
  ~ControllerBaseTest() override { Engine::setCurrent(nullptr); }

  WidgetPtr sender(const json& options) {
    options_.push_back(options);
    return Widget::create<Widget>(Record(options_.back()));
  }

  Engine engine;
  // A deque leaves its elements in place when push_back grows it, so a reference to an earlier
  // sender's options stays valid.
  std::deque<json> options_;
};

TEST_F(ControllerBaseTest, AClickGoesToTheControllerAndActionItsSenderNames) {
  Target router;
  struct Case {
    json options;
    bool routed;
  };
  const Case cases[] = {
      {{{"controller", "Target"}, {"action", "open"}}, true},
      {{{"controller", "Target"}}, false},
      {{{"action", "open"}}, false},
      {{{"controller", "Target"}, {"action", "fly"}}, false},
      {{{"controller", "Nobody"}, {"action", "open"}}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(router.onClick({sender(c.options), std::nullopt}), c.routed) << c.options.dump();
  }
  EXPECT_FALSE(router.onClick({nullptr, std::nullopt}));
  // Of the five cases only the first names both a known controller and a known action, hence one
  // run.
  EXPECT_EQ(AppController::getController<Target>()->opened, 1);
}

}  // namespace
}  // namespace ostrel
