/*
 * Drives buttons through press, drag, tap and release, and checks the state, the image shown, the
 * click callback, the label's place and the count of image references. Most cases hand a gesture
 * straight to the button with send(), so neither the window nor hit testing plays a part. The
 * cases that first call input.addWindow() send raw touch events instead, which must find the
 * button by position. Calls to advance() let a frame pass where a result is only expected after
 * one.
 */
#include "widgets/Button.h"

#include <gtest/gtest.h>

#include "widgets/TwoLineButton.h"
#include "widgets/WidgetFixture.h"

namespace ostrel {
namespace {

using json = nlohmann::json;

class ButtonTest : public test::WidgetFixture {
protected:
  ButtonTest() {
    package.files["img/active.png"] = "a";
    package.files["img/focused.png"] = "f";
  }
  // The fixed geometry is merged over the caller's options, so it wins: the button covers x 100 to
  // 300 and y 100 to 150, and the points used below rely on that.
  std::shared_ptr<Button> button(json options = json::object()) {
    options.merge_patch(json{{"width", 200}, {"height", 50}, {"offsetX", 100}, {"offsetY", 100}});
    auto b = make<Button>(options);
    b->attachTo(*window);
    b->onClickCallback = [this](Button& sender) { clicked.push_back(&sender); };
    return b;
  }
  // Calls the button directly with a point inside its rectangle, so the answer depends on the kind
  // of gesture and the button's state alone.
  std::optional<TouchAnswer> send(Button& b, TouchKind kind) { return b.handleTouch({kind, 150, 120}); }

  // Holds bare addresses that are only counted or compared, since a button may be destroyed by the
  // very callback that recorded it.
  std::vector<Button*> clicked;
};

TEST_F(ButtonTest, APlainButtonIsActiveTakesTouchesOnItsOwnRectangleAndNamesNoImages) {
  auto b = make<Button>(json{{"width", 100}, {"height", 40}});
  EXPECT_EQ(b->state(), ACTIVE_STATE);
  EXPECT_EQ(b->getInputCtx().getProps().size(), 1u);
  EXPECT_TRUE(b->activeTextureName().empty() && b->inactiveTextureName().empty() && b->focusedTextureName().empty());
  EXPECT_TRUE(b->deck()->isNinePatch());
  EXPECT_EQ(make<Button>(json::object())->deck(), b->deck()) << "every button shares one nine-patch";
  EXPECT_FALSE(make<Button>(json{{"noStretchPatch", true}})->deck()->isNinePatch());
}

TEST_F(ButtonTest, TheGestureMovesThroughItsStatesAndATapCallsBackOnce) {
  auto b = button({{"activeTexture", "img/active.png"}, {"focusedTexture", "img/focused.png"}});
  struct Step {
    TouchKind kind;
    TouchAnswer answer;
    int state;
  };
  // A Down precedes each other kind, so every return to active starts from a focused button. Down
  // is declined although it changes the state. End and Up are taken like Tap, yet they must not
  // call back, which the count of one after the loop proves.
  const Step steps[] = {
      {TouchKind::Down, TouchAnswer::Decline, FOCUSED_STATE},
      {TouchKind::DragStart, TouchAnswer::Decline, ACTIVE_STATE},
      {TouchKind::Down, TouchAnswer::Decline, FOCUSED_STATE},
      {TouchKind::Drag, TouchAnswer::Decline, ACTIVE_STATE},
      {TouchKind::Down, TouchAnswer::Decline, FOCUSED_STATE},
      {TouchKind::DragEnd, TouchAnswer::Decline, ACTIVE_STATE},
      {TouchKind::Down, TouchAnswer::Decline, FOCUSED_STATE},
      {TouchKind::End, TouchAnswer::Take, ACTIVE_STATE},
      {TouchKind::Down, TouchAnswer::Decline, FOCUSED_STATE},
      {TouchKind::Up, TouchAnswer::Take, ACTIVE_STATE},
      {TouchKind::Down, TouchAnswer::Decline, FOCUSED_STATE},
      {TouchKind::Tap, TouchAnswer::Take, ACTIVE_STATE},
  };
  for (const auto& step : steps) {
    EXPECT_EQ(send(*b, step.kind), step.answer) << touchEventName(step.kind);
    EXPECT_EQ(b->state(), step.state) << touchEventName(step.kind);
    const auto* shown = b->rootProp()->texture().get();
    EXPECT_EQ(shown, texture(step.state == FOCUSED_STATE ? "img/focused.png" : "img/active.png").get());
  }
  ASSERT_EQ(clicked.size(), 1u) << "only the tap calls back";
  EXPECT_EQ(clicked[0], b.get());
}

TEST_F(ButtonTest, AnInactiveButtonIsHiddenAndIgnoresEveryTouchButKeepsItsLabel) {
  auto b = button({{"state", INACTIVE_STATE}, {"labelText", "Back"}});
  EXPECT_FALSE(b->rootProp()->visible());
  // The label is visible by its own root prop, so hiding the button's prop leaves the text
  // standing.
  EXPECT_TRUE(b->label()->rootProp()->visible());
  for (auto kind : {TouchKind::Down, TouchKind::End, TouchKind::Tap, TouchKind::DragStart}) {
    EXPECT_EQ(send(*b, kind), TouchAnswer::Decline) << touchEventName(kind);
  }
  EXPECT_EQ(b->state(), INACTIVE_STATE);
  EXPECT_TRUE(clicked.empty());
  b->resetState(ACTIVE_STATE);
  EXPECT_TRUE(b->rootProp()->visible());
}

TEST_F(ButtonTest, ARealTapReachesTheCallbackThroughTheWindowAndTheCallbackMayDestroyTheButton) {
  auto b = button({{"labelText", "OK"}});
  input.addWindow(window);
  // This replaces the callback that button() installed. The button is destroyed while its own tap
  // is still being handled, so that handling must survive the call.
  b->onClickCallback = [&](Button& sender) {
    clicked.push_back(&sender);
    sender.destroy();
  };
  // From here the test holds no reference, and the button lives on only through those held
  // elsewhere, such as its parent's.
  b.reset();
  input.processEvent({TouchPhase::Down, 0, 290, 140, 1});  // the bottom-right corner of the scaled nine-patch
  input.processEvent({TouchPhase::Up, 0, 290, 140, 1});
  EXPECT_EQ(clicked.size(), 1u);
  input.processEvent({TouchPhase::Down, 0, 290, 160, 1});
  input.processEvent({TouchPhase::Up, 0, 290, 160, 1});
  EXPECT_EQ(clicked.size(), 1u) << "below the button";
}

// A window that lets downs through and takes taps, as a side bar's wrapper does.
class TapTaker : public Window {
public:
  void initialize(const Record& options) override {
    Window::initialize(options);
    getInputCtx().addProp(rootProp());
  }

protected:
  std::optional<TouchAnswer> onTouchTap(const GestureEvent&) override { return TouchAnswer::Take; }
};

// The press ends with its gesture, also when a window above takes the tap that ends it; a press
// still held keeps its look, and one the owner then changed is left to the owner.
TEST_F(ButtonTest, APressWhoseTapAWindowAboveTookEndsWhenTheFingerLifts) {
  auto b = button();
  input.addWindow(window);
  const auto above = make<TapTaker>(json{{"width", "100%"}, {"height", "100%"}});
  // The window added later gets the touches first. It lets the Down through to the button but
  // keeps the Tap, so the button never hears how its gesture ended.
  input.addWindow(above);
  input.processEvent({TouchPhase::Down, 0, 150, 120, 1});
  // A whole frame passes with the finger still down, to show that the clean-up after a lost tap
  // does not end a press that is still held.
  advance(1.0 / 60);
  EXPECT_EQ(b->state(), FOCUSED_STATE) << "while the finger is down";
  input.processEvent({TouchPhase::Up, 0, 150, 120, 1});
  EXPECT_TRUE(clicked.empty()) << "the tap was the window's";
  advance(1.0 / 60);
  EXPECT_EQ(b->state(), ACTIVE_STATE);

  input.processEvent({TouchPhase::Down, 0, 150, 120, 1});
  // The state changes in the middle of the press, so the frame after the lift must not put the
  // button back to active.
  b->setState(INACTIVE_STATE);
  input.processEvent({TouchPhase::Up, 0, 150, 120, 1});
  advance(1.0 / 60);
  EXPECT_EQ(b->state(), INACTIVE_STATE);
}

TEST_F(ButtonTest, TheLabelIsCentredShowsItsTextAfterEachLayoutPassAndTheImagesAreGivenBack) {
  auto b = button({{"labelText", "Record"},
                   {"buttonOffset", "10%"},
                   {"activeTexture", "img/active.png"},
                   {"focusedTexture", "img/focused.png"}});
  const auto& label = *b->label();
  // The label has nine tenths of the width, 180 of 200, and eight tenths of the height, 40 of 50.
  // Its left offset is half of what remains, (200 - 180) / 2 = 10, and the button's corner at 100
  // brings it to 110 in the world.
  EXPECT_EQ(label.width, 180);
  EXPECT_EQ(label.height, 40);
  EXPECT_EQ(label.offsetX, 10);
  EXPECT_EQ(label.offsetY, 10);  // (50 - 40) / 2 + 10% of 50
  EXPECT_EQ(label.rootProp()->worldLocation(), (Vec2{110, 110}));
  // Text set on the label itself bypasses the button, which writes its own text back at the next
  // layout pass. A lasting change has to go through the button.
  b->label()->setText("stale");
  b->updateDimensions();
  EXPECT_EQ(label.text(), "Record");

  send(*b, TouchKind::Down);
  EXPECT_EQ(resources.refCount("img/focused.png"), 1);
  send(*b, TouchKind::Tap);
  // The second press must reuse the reference taken by the first, or the count would rise to 2 and
  // one destroy() might not bring it back down.
  send(*b, TouchKind::Down);
  EXPECT_EQ(resources.refCount("img/focused.png"), 1) << "each image is fetched once";
  b->destroy();
  // An empty count would not equal 0, so the manager must still know the image while nobody holds
  // it.
  EXPECT_EQ(resources.refCount("img/focused.png"), 0);
  EXPECT_EQ(resources.refCount("img/active.png"), 0);
}

TEST_F(ButtonTest, ARemoteImageThatArrivesAfterTheStateChangedStaysOffTheButton) {
  auto b = button({{"focusedTexture", "http://cdn.example/pressed.png"}});
  send(*b, TouchKind::Down);
  // The button is active again before the download is answered. With no activeTexture given, an
  // active button shows no texture, so a null pointer later proves that the late picture was not
  // put on.
  send(*b, TouchKind::Up);
  ASSERT_EQ(http.pending.size(), 1u);
  http.pending[0].done({200, "png"});
  advance(1.0 / 60);  // the frame in which the picture is decoded
  EXPECT_EQ(b->rootProp()->texture(), nullptr);
  send(*b, TouchKind::Down);
  EXPECT_NE(b->rootProp()->texture(), nullptr);
}

TEST_F(ButtonTest, ATwoLineButtonKeepsItsLabelLowAndShowsTheHintWhileTheLabelIsEmpty) {
  auto b = make<TwoLineButton>(json{{"width", 200}, {"height", 100}, {"buttonOffset", "10%"}, {"hintText", "Keyword"}});
  b->attachTo(*window);
  // By the plain button's rule a 10% offset would add 10 at this height; here the label is lowered
  // by 20.
  EXPECT_EQ(b->label()->offsetY, 30);  // (100 - 80) / 2 + 20
  // The hint is shown in the label itself, so the layout pass below must not bring it back over a
  // text that was set.
  EXPECT_EQ(b->label()->text(), "Keyword");
  b->setSubText("Series");
  EXPECT_EQ(b->subTextBox()->parent(), b);
  EXPECT_EQ(b->subTextBox()->offsetY, 8);
  EXPECT_EQ(b->subTextBox()->text(), "Series");
  b->setText("Named");
  b->updateDimensions();
  EXPECT_EQ(b->label()->text(), "Named");
}

}  // namespace
}  // namespace ostrel
