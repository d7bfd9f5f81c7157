/*
 * Checks that a tap flips a check box, swaps the image of its mark and calls the hook for the
 * state it reached, while setChecked() changes the state and image silently. Most taps go straight
 * to handleTouch(); the layout case also sends one through the window, where it must hit the mark.
 * The last case follows the two mark images until they are released.
 */
#include "widgets/CheckBox.h"

#include <gtest/gtest.h>

#include "widgets/WidgetFixture.h"

namespace ostrel {
namespace {

using json = nlohmann::json;

class CheckBoxTest : public test::WidgetFixture {
protected:
  CheckBoxTest() {
    package.files["img/on.png"] = "on";
    package.files["img/off.png"] = "off";
  }
  // The hooks are attached after the box is built, so a box that starts checked cannot add to the
  // counters.
  std::shared_ptr<CheckBox> checkBox(json options = json::object()) {
    options.merge_patch(json{{"width", 300},
                             {"height", 40},
                             {"offsetX", 20},
                             {"labelText", "Keep me signed in"},
                             {"checkedTexture", "img/on.png"},
                             {"uncheckedTexture", "img/off.png"}});
    auto box = make<CheckBox>(options);
    box->attachTo(*window);
    box->check = [this](CheckBox&) { ++checks; };
    box->uncheck = [this](CheckBox&) { ++unchecks; };
    return box;
  }
  bool showsChecked(const CheckBox& box) { return box.checkBoxProp()->texture() == texture("img/on.png"); }

  int checks = 0;
  int unchecks = 0;
};

TEST_F(CheckBoxTest, ATapFlipsItAndCallsTheHookOfTheNewStateWhileSetCheckedTellsNobody) {
  auto box = checkBox({{"checked", true}});
  EXPECT_TRUE(showsChecked(*box));
  EXPECT_EQ(box->handleTouch({TouchKind::Tap, 30, 10}), TouchAnswer::Take);
  EXPECT_FALSE(box->checked());
  EXPECT_FALSE(showsChecked(*box));
  EXPECT_EQ(unchecks, 1);
  EXPECT_EQ(checks, 0);
  box->setChecked(true);
  EXPECT_TRUE(showsChecked(*box));
  EXPECT_EQ(checks, 0);
  // setChecked(true) left the box checked, so the first tap unchecks it and the second checks it
  // again: unchecks goes from 1 to 2 and checks from 0 to 1.
  box->handleTouch({TouchKind::Tap, 30, 10});
  box->handleTouch({TouchKind::Tap, 30, 10});
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(unchecks, 2);
  EXPECT_EQ(box->handleTouch({TouchKind::Down, 30, 10}), std::nullopt) << "only taps are handled";
}

TEST_F(CheckBoxTest, AnInactiveOrHooklessCheckBox) {
  auto box = checkBox();
  box->setState(INACTIVE_STATE);
  EXPECT_EQ(box->handleTouch({TouchKind::Tap, 30, 10}), TouchAnswer::Decline);
  EXPECT_FALSE(box->checked());
  box->setState(ACTIVE_STATE);
  // A missing hook must not stop the tap: it is still taken and still flips the box.
  box->check = nullptr;
  EXPECT_EQ(box->handleTouch({TouchKind::Tap, 30, 10}), TouchAnswer::Take);
  EXPECT_TRUE(box->checked());
}

TEST_F(CheckBoxTest, TheMarkIsAnInsetSquareTheLabelStandsToItsRightAndBothTakeTouches) {
  auto box = checkBox();
  const auto bounds = box->checkBoxProp()->worldBounds();
  EXPECT_EQ(bounds, (Rect{24, 4, 52, 32}));  // 0.1 h to 0.8 h from the corner at (20, 0)
  EXPECT_EQ(box->label()->parent(), box);
  // The label starts one box height in, at 40, which clears the mark's right edge at 0.8 x 40 =
  // 32.
  EXPECT_EQ(box->label()->offsetX, 40);
  EXPECT_EQ(box->label()->offsetY, 4);
  EXPECT_EQ(box->label()->text(), "Keep me signed in");
  EXPECT_EQ(box->getInputCtx().getProps().size(), 2u);

  input.addWindow(window);
  input.processEvent({TouchPhase::Down, 0, 30, 10, 1});
  input.processEvent({TouchPhase::Up, 0, 30, 10, 1});
  EXPECT_EQ(checks, 1);
}

TEST_F(CheckBoxTest, DestroyGivesTheMarkImagesBackAndTheMarkLeavesTheDrawing) {
  auto box = checkBox();
  EXPECT_EQ(resources.refCount("img/on.png"), 1);
  // This reference keeps the mark alive past destroy(), so its cleared texture and its cut link to
  // a parent transform can be looked at.
  const auto mark = box->checkBoxProp();
  box->destroy();
  EXPECT_EQ(resources.refCount("img/on.png"), 0);
  EXPECT_EQ(resources.refCount("img/off.png"), 0);
  EXPECT_EQ(mark->texture(), nullptr);
  EXPECT_EQ(mark->linked(Link::Transform), nullptr);
}

}  // namespace
}  // namespace ostrel
