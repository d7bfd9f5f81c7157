#include "app/KeyboardHost.h"

#include <gtest/gtest.h>

#include "app/ScreenFixture.h"

namespace ostrel::test {
namespace {

constexpr double kPhoneDpi = 320;  // 1280 pixels at this density is a phone's four inches

std::shared_ptr<NoteField> fieldAt(Widget& parent, double y) {
  auto field = Widget::create<NoteField>(Record(nlohmann::json{{"width", 100}, {"height", 40}, {"offsetY", y}}));
  field->attachTo(parent);
  return field;
}

class KeyboardHostTest : public ScreenFixture {
protected:
  explicit KeyboardHostTest(std::string_view osBrand = "Android", double dpi = 0) : ScreenFixture(osBrand, dpi) {
    a = open("A");
    at(1);
  }
  std::shared_ptr<NoteWindow> a;
};

TEST_F(KeyboardHostTest, FocusMovesBetweenFieldsWithoutHidingTheKeyboard) {
  auto first = fieldAt(*a, 100);
  auto second = fieldAt(*a, 200);
  first->text = "abc";
  first->focus();
  second->focus();
  EXPECT_FALSE(first->focused);
  EXPECT_EQ(noted, (std::vector<std::string>{"quiet loose"})) << "no HIDE_KEYBOARD for the first";
  EXPECT_EQ(keyboard.calls, (std::vector<std::string>{"show:", "show:"})) << "Android starts empty";
  EXPECT_EQ(AppController::focusedTextField(), second);
  EXPECT_TRUE(AppController::keyboardVisible());

  // The user closes the keyboard: the focused field lets go, which hides it and frees the back key.
  AppController::keyboard().keyboardClosed();
  EXPECT_FALSE(second->focused);
  EXPECT_EQ(keyboard.calls.back(), "hide");
  EXPECT_FALSE(AppController::focusedTextField());
  EXPECT_FALSE(AppController::keyboardVisible());

  // A sender that is no text field changes nothing.
  AppController::onEvent<ShowKeyboardEvent>({a, "x"});
  EXPECT_FALSE(AppController::keyboardVisible());
}

TEST_F(KeyboardHostTest, OnATabletTheWindowSlidesTheFieldAboveTheKeyboardAndBack) {
  auto field = fieldAt(*a, 0.75 * kHeight);
  field->focus();
  at(1.75);
  EXPECT_FLOAT_EQ(a->rootProp()->location().y, -0.5 * kHeight);
  field->handleLooseFocus();
  at(2.5);
  EXPECT_FLOAT_EQ(a->rootProp()->location().y, 0);
}

TEST_F(KeyboardHostTest, HidingAPopUpForgetsItsFieldAndFreesTheBackKey) {
  PopUpDescription description;
  description.popUpType = "Field";
  AppController::onEvent<DisplayPopUpEvent>(description);
  auto popUp = std::dynamic_pointer_cast<NotePopUp>(AppController::popUps().activePopUpWindow());
  ASSERT_TRUE(popUp && popUp->field);
  EXPECT_EQ(AppController::focusedTextField(), popUp->field) << "its first field took the keyboard";
  at(2);
  EXPECT_LT(popUp->rootProp()->location().y, 0) << "the pop-up slid, not the window";
  EXPECT_EQ(a->rootProp()->location().y, 0);

  AppController::onEvent<HidePopUpEvent>({});
  EXPECT_EQ(keyboard.calls.back(), "hide");
  EXPECT_FALSE(AppController::keyboardVisible());
  EXPECT_FALSE(AppController::focusedTextField());
  EXPECT_FALSE(popUp->field->focused);
}

// Where the keyboard says how tall it is, the field's usual place, a quarter down the screen, holds
// while the field and the pop-up's buttons stay clear of it; otherwise they are lifted just enough,
// never past the top, and when they cannot all fit the field itself stays in sight.
TEST_F(KeyboardHostTest, AKnownKeyboardKeepsTheFieldAndThePopUpsButtonsAboveIt) {
  struct Case {
    const char* what;
    double covered;  // pixels of the screen's bottom
    float keptTop;   // the field of the pop-up lies at 540..580
    float keptBottom;
    float fieldY;  // where it comes to rest
  };
  constexpr float kGap = 0.01f * kHeight;
  const Case cases[] = {
      {"the keyboard's height unknown: the usual place", 0, 540, 780, 0.25f * kHeight},
      {"the buttons clear of the keyboard there: the usual place", 400, 540, 700, 0.25f * kHeight},
      {"the buttons would be under the keyboard: lifted above it", 400, 540, 780, 400 - kGap - (780 - 540)},
      {"too tall to fit: the top stays on the screen", 400, 300, 780, kGap + (540 - 300)},
      {"the field far below the rest: the field wins", 400, 100, 700, 400 - kGap - 40},
  };
  double now = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PopUpDescription description;
    description.popUpType = "Field";
    AppController::onEvent<DisplayPopUpEvent>(description);
    auto popUp = std::dynamic_pointer_cast<NotePopUp>(AppController::popUps().activePopUpWindow());
    ASSERT_TRUE(popUp && popUp->field);
    // It took the keyboard as it opened; it takes it again once the case is set.
    popUp->field->handleLooseFocus();
    at(now += 1);
    keyboard.covered = c.covered;
    popUp->kept = Rect{0, c.keptTop, 100, c.keptBottom};
    popUp->field->focus();
    at(now += 1);
    EXPECT_FLOAT_EQ(popUp->field->screenRect().y0, c.fieldY);
    AppController::onEvent<HidePopUpEvent>({});
  }
}

// A screen that gives way to another (a sign-in that the host completed, a push that starts a film)
// takes its field's keyboard along; a field on the screen that stays keeps it.
TEST_F(KeyboardHostTest, TheScreenThatLeavesTakesItsFieldsKeyboardAlong) {
  auto kept = fieldAt(*a, 100);
  kept->focus();
  auto b = open("B");
  at(3);
  EXPECT_FALSE(kept->focused);
  EXPECT_EQ(keyboard.calls.back(), "hide");
  EXPECT_FALSE(AppController::focusedTextField());
  EXPECT_FALSE(AppController::keyboardVisible());

  auto field = fieldAt(*b, 100);
  field->focus();
  AppController::removeWindow(b);
  EXPECT_EQ(AppController::getActiveWindow(), a);
  EXPECT_FALSE(field->focused);
  EXPECT_EQ(keyboard.calls.back(), "hide");
}

class PhoneKeyboardTest : public KeyboardHostTest {
protected:
  PhoneKeyboardTest() : KeyboardHostTest("Android", kPhoneDpi) {}
};

TEST_F(PhoneKeyboardTest, NothingSlidesOnAnAndroidPhone) {
  auto field = fieldAt(*a, 0.75 * kHeight);
  field->focus();
  at(2);
  EXPECT_EQ(a->rootProp()->location().y, 0);
  EXPECT_FALSE(AppController::keyboard().translateAnimation());
}

class IosKeyboardTest : public KeyboardHostTest {
protected:
  IosKeyboardTest() : KeyboardHostTest("iOS", kPhoneDpi) {}
};

TEST_F(IosKeyboardTest, OniOSTheKeyboardStartsFromTheTextAndTheScreenSlides) {
  auto field = fieldAt(*a, 0.75 * kHeight);
  field->text = "abc";
  field->focus();
  EXPECT_EQ(keyboard.calls, (std::vector<std::string>{"show:abc"}));
  at(2);
  EXPECT_FLOAT_EQ(a->rootProp()->location().y, -0.5 * kHeight);
}

}  // namespace
}  // namespace ostrel::test
