/*
 * Shows pop-ups through the application's controller and checks what they do with their layout,
 * touches, inputs and timer. The fixture registers JSON layouts by name; a test fills in a
 * description, and show() sends it as a display event and hands back the window the controller
 * then holds as active. Touches are given in screen coordinates while button places are read
 * relative to the panel, so a test adds the panel's corner to aim at something on it. The active
 * pop-up is state shared through the controller's static calls, and several tests show a new
 * pop-up while an earlier one is still up.
 */
#include "widgets/PopUpWindow.h"

#include <gtest/gtest.h>

#include "widgets/AppWidgetFixture.h"

namespace ostrel::test {
namespace {

// A panel of 500 x 300 in the middle of the screen, at (390, 250); buttons of 200 x 50 on it.
constexpr float kPanelX = 390;
// Touches are aimed by adding panel offsets to this corner, so it has to follow the layouts'
// popUpWidth and popUpHeight: on a screen of 1280 x 800, (1280 - 500) / 2 is 390 and (800 - 300) /
// 2 is 250.
constexpr float kPanelY = 250;

class PopUpWindowTest : public AppWidgetFixture {
protected:
  PopUpWindowTest() {
    // The part of a layout's name after the slash is what a description's popUpType or buttonType
    // selects, such as Custom or WideButton. The title takes 20% of 300, 60 pixels.
    layout("PopUpWindow", R"({"klass":"PopUpWindow","layout":{"width":"100%","height":"100%","popUpWidth":500,
      "popUpHeight":300,"buttonsSpacing":10,"titleHeight":"20%"}})");
    layout("PopUpWindow/Custom", R"({"klass":"PopUpWindow","layout":{"width":"100%","height":"100%",
      "popUpWidth":500,"popUpHeight":300,"buttonsSpacing":10,"titleHeight":"20%","useCustomOffset":true}})");
    // The errorText container stands between the first two fields, so inputs have to be picked by
    // kind: four children give three fields.
    layout("PopUpWindow/Fields", R"({"klass":"PopUpWindow","layout":{"width":"100%","height":"100%",
      "popUpWidth":500,"popUpHeight":300},"children":[{"klass":"Widget","exposeAs":"popUpBg",
      "layout":{"width":"100%","height":"100%","offsetX":7},"children":[
        {"klass":"EditTextField","layout":{"width":"80%","height":40,"offsetY":40}},
        {"klass":"TextContainer","layout":{"width":"80%","height":30,"offsetY":90},"exposeAs":"errorText"},
        {"klass":"EditTextField","layout":{"width":"80%","height":40,"offsetY":130}},
        {"klass":"EditTextField","layout":{"width":"80%","height":40,"offsetY":180}}]}]})");
    layout("Button/PopUpButton", R"({"klass":"Button","layout":{"width":"40%","height":50}})");
    layout("Button/WideButton", R"({"klass":"Button","layout":{"width":"60%","height":50}})");
  }

  // The labels are "1", "2" and so on, and the callbacks do nothing. Whatever is not set here
  // keeps the description's defaults.
  static PopUpDescription described(std::size_t buttons, PopUpButtonsLayout layout = TWO_COLUMN) {
    PopUpDescription description;
    description.buttonsLayout = layout;
    for (std::size_t i = 1; i <= buttons; ++i) description.buttonsList.push_back({std::to_string(i), [] {}});
    return description;
  }
  // The event is handled before onEvent returns, so the active window can be read at once. The
  // result is null if nothing is active or the active pop-up is of another class.
  std::shared_ptr<PopUpWindow> show(const PopUpDescription& description) {
    AppController::onEvent<DisplayPopUpEvent>(description);
    return std::dynamic_pointer_cast<PopUpWindow>(AppController::popUps().activePopUpWindow());
  }
  // Where each button stands on the panel: "x,y".
  static std::vector<std::string> places(const PopUpWindow& popUp) {
    std::vector<std::string> out;
    for (const auto& button : popUp.buttons()) {
      // Both offsets have to be set by now, and int() drops a fraction: 25.9 would read as 25.
      out.push_back(std::to_string(int(*button->offsetX)) + "," + std::to_string(int(*button->offsetY)));
    }
    return out;
  }
};

// With useCustomOffset, four entries start at 60 of title + 10 of spacing = 70 and go down in
// steps of 60, so the last ends at 250 + 50 = 300, the panel's foot. A fifth would begin at 310,
// below the panel; five are stacked upwards from 240 instead and reach 0.
TEST_F(PopUpWindowTest, ButtonsStandInRowsOfOneOrTwo) {
  struct Case {
    std::optional<std::string> type;
    std::size_t count;
    PopUpButtonsLayout layout;
    std::vector<std::string> places;
  };
  // A button is 40% of 500, 200 wide: centred in one column it stands at 150, and centred in
  // halves of 250 at 25 or 275. The bottom row is at 300 - 50 - 10 = 240, and the next one up is
  // 50 + 10 higher, at 180.
  const Case cases[] = {
      // The first of an even count stands right; rows count up from the bottom edge.
      {std::nullopt, 2, TWO_COLUMN, {"275,240", "25,240"}},
      {std::nullopt, 3, TWO_COLUMN, {"25,240", "275,240", "25,180"}},
      {std::nullopt, 2, SINGLE_COLUMN, {"150,240", "150,180"}},
      // From the top below the title, except for exactly five entries.
      {"Custom", 4, SINGLE_COLUMN, {"150,70", "150,130", "150,190", "150,250"}},
      {"Custom", 5, SINGLE_COLUMN, {"150,240", "150,180", "150,120", "150,60", "150,0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    auto description = described(c.count, c.layout);
    description.popUpType = c.type;
    // From the second case on, the previous pop-up is still up here, and show() must return the
    // new one.
    auto popUp = show(description);
    ASSERT_TRUE(popUp);
    EXPECT_EQ(places(*popUp), c.places);
  }
}

TEST_F(PopUpWindowTest, TheMessageStandsATenthOfThePanelAboveItsFoot) {
  // A layout cannot move it: the message's place is the pop-up's own.
  layout("PopUpWindow/Moved", R"({"klass":"PopUpWindow","layout":{"width":"100%","height":"100%","popUpWidth":500,
    "popUpHeight":300,"messageHeight":"40%","messageOffsetY":"30%"}})");
  for (const auto* type : {"", "Moved"}) {
    SCOPED_TRACE(type);
    auto description = described(0);
    if (*type) description.popUpType = std::string(type);
    description.popUpMsg = "Nothing found.";
    auto popUp = show(description);
    ASSERT_TRUE(popUp && popUp->message());
    const auto& message = *popUp->message();
    // The foot is offset plus height. If the Moved layout's values counted, 30% and 40% of 300
    // would put it at 90 + 120 = 210.
    EXPECT_DOUBLE_EQ(*message.offsetY + *message.height, 270)
        << "its foot a tenth of the panel's 300 above the panel's";
  }
}

TEST_F(PopUpWindowTest, TwoColumnsAreNoWiderThanTheyMayBeAndKeepEvenMargins) {
  auto description = described(2);
  // At 60% of 500 each button would want 300, and two of those do not fit in one row.
  description.buttonType = "WideButton";
  auto popUp = show(description);
  ASSERT_TRUE(popUp);
  // The first of two buttons stands right, so index 0 is the right one.
  const auto& right = *popUp->buttons()[0];
  const auto& left = *popUp->buttons()[1];
  EXPECT_DOUBLE_EQ(*left.width, 225);
  EXPECT_DOUBLE_EQ(*left.offsetX, 0);
  EXPECT_DOUBLE_EQ(500 - (*right.offsetX + *right.width), *left.offsetX);
}

TEST_F(PopUpWindowTest, ATapOutsideCancelsOnlyACancellablePopUpAndAFocusedFieldFirst) {
  std::vector<std::string> seen;
  auto description = described(1);
  // Asking for the active pop-up inside the callback records whether the hide came first. Both
  // pop-ups below share this callback, so the single entry at the end also shows that replacing
  // the first one did not count as a cancel.
  description.onCancelCallback = [&] { seen.push_back(AppController::getActivePopUp() ? "cancel, shown" : "cancel"); };
  description.isCancellable = false;
  auto popUp = show(description);
  tap(50, 50);
  EXPECT_EQ(AppController::getActivePopUp().get(), static_cast<PopUp*>(popUp.get())) << "not cancellable";

  description.popUpType = "Fields";
  description.isCancellable = true;
  popUp = show(description);
  ASSERT_TRUE(popUp);
  const auto fields = popUp->getInputFields();
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_TRUE(fields[0]->isFocused()) << "a tablet brings the keyboard up for the first field";
  tap(50, 50);
  EXPECT_FALSE(fields[0]->isFocused());
  EXPECT_TRUE(AppController::getActivePopUp()) << "the first tap outside only closes the keyboard";
  // The point (870, 260) is on the panel, which ends at x 890, and above the first field, which
  // starts at y 290.
  tap(kPanelX + 480, kPanelY + 10);
  EXPECT_TRUE(AppController::getActivePopUp()) << "a tap on the panel keeps it";
  tap(50, 50);
  EXPECT_FALSE(AppController::getActivePopUp());
  EXPECT_EQ(seen, std::vector<std::string>{"cancel"}) << "hidden before the callback runs";
}

TEST_F(PopUpWindowTest, APressedButtonShowsItAndThePopUpSwallowsTheDown) {
  auto popUp = show(described(2));
  const auto& button = popUp->buttons()[1];
  // The second button stands at 25,240 on the panel and is 200 x 50, so 30,250 falls inside it.
  touch(TouchPhase::Down, kPanelX + 30, kPanelY + 250);
  EXPECT_EQ(button->state(), FOCUSED_STATE);
  EXPECT_EQ(popUp->handleTouch({TouchKind::Down, kPanelX + 30, kPanelY + 250}), TouchAnswer::Swallow);
  touch(TouchPhase::Up, kPanelX + 30, kPanelY + 250);
  EXPECT_EQ(button->state(), ACTIVE_STATE);
}

// The down that takes the focus from a field is the field's end, and still a down on the pop-up:
// a button of an overlay below, such as a side bar's, does not see it.
TEST_F(PopUpWindowTest, ADownThatEndsAFieldsFocusStaysOnThePopUp) {
  // The overlay has to be added before the pop-up is shown, so that it lies below. Its button
  // fills the screen, so a down that got through anywhere would press it.
  auto overlay = make<Window>(nlohmann::json{{"width", "100%"}, {"height", "100%"}});
  const auto below = make<Button>({{"width", "100%"}, {"height", "100%"}});
  below->attachTo(*overlay);
  WindowContext context{overlay, std::nullopt, nlohmann::json::object()};
  AppController::addOverlayWindow(context);
  auto description = described(0);
  description.popUpType = "Fields";
  const auto popUp = show(description);
  ASSERT_TRUE(popUp);
  const auto field = popUp->getInputFields().front();
  tap(kPanelX + 100, kPanelY + 60);  // on the field
  ASSERT_TRUE(field->isFocused());

  touch(TouchPhase::Down, kPanelX + 480, kPanelY + 10);
  EXPECT_FALSE(field->isFocused()) << "the field heard its end";
  EXPECT_EQ(below->state(), ACTIVE_STATE) << "the button below was not pressed";
  touch(TouchPhase::Up, kPanelX + 480, kPanelY + 10);
  EXPECT_TRUE(AppController::getActivePopUp());
}

TEST_F(PopUpWindowTest, TheBodyExposedByTheLayoutHoldsTheInputsAndTheErrorLine) {
  auto description = described(0);
  description.popUpType = "Fields";
  auto popUp = show(description);
  ASSERT_TRUE(popUp);
  const auto& body = *popUp->popUpBg();
  EXPECT_NE(&body, popUp->panel().get());
  // The layout gives this body an offsetX of 7, which would put it at x 397; it must still stand
  // exactly on the panel.
  EXPECT_EQ(body.rootProp()->worldLocation(), popUp->panel()->rootProp()->worldLocation());
  EXPECT_EQ(body.width, popUp->panel()->width);
  const auto fields = popUp->getInputFields();
  fields[0]->setText("old");
  // The middle field is left alone: getInput keeps an empty entry for it, so an input's index
  // still tells its field.
  fields[2]->setText("again");
  EXPECT_EQ(popUp->getInput(), (std::vector<std::string>{"old", "", "again"}));
  popUp->setErrorText("Try again");
  EXPECT_EQ(body.exposed<TextContainer>("errorText")->text(), "Try again");
  // Asking again empties every field, so that what was refused is neither sent nor added to again.
  popUp->clearInput();
  EXPECT_EQ(popUp->getInput(), (std::vector<std::string>{"", "", ""}));

  // The plain layout has neither a field nor an errorText, so the text goes nowhere and both
  // queries come back empty.
  auto plain = show(described(0));
  plain->setErrorText("nowhere");
  EXPECT_TRUE(plain->getInput().empty());
  EXPECT_FALSE(plain->getFocusedField());
}

TEST_F(PopUpWindowTest, ItsTimerHidesItUnlessItWasHiddenFirst) {
  auto timed = described(0);
  timed.disappearAfter = 2;
  show(timed);
  advance(1.9);
  EXPECT_TRUE(AppController::getActivePopUp());
  advance(0.2);
  EXPECT_FALSE(AppController::getActivePopUp());

  show(timed);
  AppController::onEvent<HidePopUpEvent>({});
  // The hidden pop-up's 2 seconds would run out during the 3 that follow. Its timer must not take
  // down the pop-up that came after it.
  auto next = show(described(0));
  advance(3);
  EXPECT_EQ(AppController::popUps().activePopUpWindow(), next);
}

TEST_F(PopUpWindowTest, ShowingAndHidingLeavesNoWidgetBehind) {
  auto description = described(3);
  description.popUpType = "Fields";
  // One round before the count puts whatever is created once and kept into the baseline. The wait
  // after the hide matches the one that ends each round below, so both counts are taken at the
  // same point.
  show(description);
  AppController::onEvent<HidePopUpEvent>({});
  advance(0.1);
  const auto before = Widget::liveCount();
  for (int i = 0; i < 20; ++i) {
    show(description);
    tap(50, 50);  // closes the keyboard
    tap(50, 50);  // cancels
    advance(0.1);
  }
  EXPECT_EQ(Widget::liveCount(), before);
}

}  // namespace
}  // namespace ostrel::test
