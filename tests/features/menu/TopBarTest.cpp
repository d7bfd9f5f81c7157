// The top bar as the screens drive it: each UPDATE announcement that names a node gives the title,
// replacing the last, and on iOS the state of the back button, whose tap raises BACK.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "features/menu/TopBarController.h"
#include "features/menu/TopBarWindow.h"
#include "widgets/AppWidgetFixture.h"

namespace ostrel::test {
namespace {

// Counts the BACK events that reach a listener, and returns true to mark each as handled.
class BackNoter : public EventListener, public BackEvent::Handler {
public:
  bool onBack(const SenderArgs&) override {
    ++backs;
    return true;
  }
  int backs = 0;
};

class TopBarFixture : public AppWidgetFixture {
protected:
  // The layouts and both classes are registered before index() is called, because the tests use
  // the window right afterwards. The brand goes to the base fixture and is also kept here, so that
  // expectations can differ by platform.
  explicit TopBarFixture(const char* brand) : AppWidgetFixture(brand), brand_(brand) {
    layout("TopBarWindow", R"({"klass": "TopBarWindow", "layout": {"width": "100%", "height": "8%"},
      "children": [{"klass": "TextContainer", "exposeAs": "label",
                    "layout": {"width": "60%", "height": "50%", "offsetX": 20, "alignY": "center"}}]})");
    layout("Button/BackButton", R"({"klass": "Button", "layout": {"width": 48, "height": 48, "state": 2}})");
    loader.registerClass<TopBarWindow>(std::string(TopBarWindow::kClassName));
    app.controllers().registerClass<TopBarController>();
    topBar = AppController::getController<TopBarController>();
    topBar->index();
  }

  [[nodiscard]] bool iOS() const { return brand_ == "iOS"; }
  // Announces a node named `name`, or one without metadata when there is none.
  bool announce(std::optional<std::string> name, std::optional<bool> subLevel) {
    // The node is created with a name in either case and loses its metadata afterwards, so a
    // missing name is tested as null metadata and not as an empty title.
    const auto node = TreeNode::create(nullptr, nlohmann::json{{"name", name.value_or("")}});
    if (!name) node->metadata = nullptr;
    // The result tells whether a listener consumed the announcement; the steps below expect that
    // only for nodes with metadata.
    return AppController::onEvent<UpdateEvent>({node, subLevel, nullptr});
  }
  [[nodiscard]] std::string title() const { return topBar->window()->label()->text(); }
  // A button counts as shown only if it exists, is active and is visible. On Android there is
  // none, so this is false without touching a null pointer.
  [[nodiscard]] bool backShown() const {
    const auto& button = topBar->window()->backButton();
    return button && button->state() == ACTIVE_STATE && button->rootProp()->visible();
  }

  std::shared_ptr<TopBarController> topBar;

private:
  std::string brand_;
};

// Runs each test once per brand, with the brand name as the parameter.
class TopBarTest : public TopBarFixture, public ::testing::WithParamInterface<const char*> {
protected:
  TopBarTest() : TopBarFixture(GetParam()) {}
};

// Fixed to iOS for tests that need a back button to tap.
class IOSTopBarTest : public TopBarFixture {
protected:
  IOSTopBarTest() : TopBarFixture("iOS") {}
};

TEST_P(TopBarTest, EachAnnouncementReplacesTheTitleAndSetsTheBackButton) {
  ASSERT_TRUE(topBar->window() && topBar->window()->label());
  EXPECT_EQ(topBar->window()->backButton() != nullptr, iOS()) << "a back button on iOS alone";
  EXPECT_FALSE(backShown()) << "hidden at start";

  // One announcement and the state expected after it. The steps share one bar, so each starts from
  // what the last one left and their order matters.
  struct Step {
    std::optional<std::string> name;
    std::optional<bool> subLevel;
    bool consumed;
    const char* title;
    bool backOnIOS;
  };
  // A missing flag means two things: with a name it hides the button, as for the first "Heists",
  // but without metadata it leaves the button alone, so the seventh step still shows what the
  // sixth turned on.
  const Step steps[] = {
      {"Films", std::nullopt, true, "Films", false},
      {"Action and adventure", true, true, "Action and adventure", true},
      {"Heists", std::nullopt, true, "Heists", false},  // no sub-level flag hides it again
      {"Heists", true, true, "Heists", true},
      {std::nullopt, false, false, "Heists", false},  // no metadata: the title stays, the button follows
      {std::nullopt, true, false, "Heists", true},
      {std::nullopt, std::nullopt, false, "Heists", true},
      {"Recordings", false, true, "Recordings", false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name.value_or("no metadata") + " " +
                 (step.subLevel ? (*step.subLevel ? "sub-level" : "top level") : "no flag"));
    EXPECT_EQ(announce(step.name, step.subLevel), step.consumed);
    EXPECT_EQ(title(), step.title);
    EXPECT_EQ(topBar->window()->initText(), std::optional<std::string>(step.title));
    // The column applies to iOS only; on Android the expected value is false at every step.
    EXPECT_EQ(backShown(), iOS() && step.backOnIOS);
  }
}

TEST_F(IOSTopBarTest, TheBackButtonRaisesBackAndSitsBeforeTheTitle) {
  const auto& button = topBar->window()->backButton();
  ASSERT_TRUE(button && button->width);
  // The label's own offset of 20 is pushed right by the button's actual width, with half a pixel
  // allowed for rounding.
  EXPECT_NEAR(topBar->window()->label()->offsetX.value_or(0), 20 + *button->width, 0.5);

  auto noter = std::make_shared<BackNoter>();
  AppController::addEventListener(EventKey::Back, noter);
  // The point 24 pixels in from the corner is the middle of the 48 pixel button. It is taken while
  // the button is hidden, and the same point is tapped all three times, so only the button's state
  // changes the outcome.
  const auto corner = button->rootProp()->worldLocation();
  tap(corner.x + 24, corner.y + 24);
  EXPECT_EQ(noter->backs, 0) << "a hidden button takes no tap";
  announce("Action and adventure", true);
  tap(corner.x + 24, corner.y + 24);
  EXPECT_EQ(noter->backs, 1);
  // The keyboard's claim on one back press belongs to the back key, not to this button.
  AppController::setKeyboardVisible(true);
  // The count must rise from 1 to 2 even though the keyboard is reported as visible.
  tap(corner.x + 24, corner.y + 24);
  EXPECT_EQ(noter->backs, 2);
}

// Names each run after its brand, so a failure shows the platform.
INSTANTIATE_TEST_SUITE_P(Brands, TopBarTest, ::testing::Values("Android", "iOS"),
                         [](const auto& brand) { return std::string(brand.param); });

}  // namespace
}  // namespace ostrel::test
