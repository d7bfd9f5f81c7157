/*
 * Sends raw touches through the input manager into a tree of probe widgets and checks which of
 * them are asked, in what order, and when the walk stops. Each probe notes the offer in one shared
 * list before it answers, so the list shows the route even when every answer is a decline. The
 * tests build the tree, add its window to the input manager, set answers on single probes and then
 * touch. They also cover captured drags, stacked windows and widgets destroyed by their own
 * handlers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/UiFixture.h"
#include "ui/input/InputMgr.h"

namespace ostrel {
namespace {

using json = nlohmann::json;

// Shared by all probes and windows of the file, so offers from different widgets keep their true
// order. It outlives a test and has to be emptied for the next.
std::vector<std::string> asked;

// A widget that takes touches on its root visual and answers as told, noting every offer.
class Probe : public Widget {
public:
  void initialize(const Record& options) override {
    Widget::initialize(options);
    name = options.text("name").value_or("?");
    getInputCtx().addProp(rootProp());
  }
  std::string name;
  std::function<TouchAnswer(const GestureEvent&)> answer = [](const GestureEvent&) { return TouchAnswer::Decline; };
  bool handlesEnd = true;

protected:
  // The note is written before the answer runs, because an answer may destroy this very widget.
  // Nothing of the widget is used after the call returns.
  std::optional<TouchAnswer> note(const char* kind, const GestureEvent& e) {
    asked.push_back(name + " " + kind);
    return answer(e);
  }
  std::optional<TouchAnswer> onTouchDown(const GestureEvent& e) override { return note("down", e); }
  std::optional<TouchAnswer> onTouchTap(const GestureEvent& e) override { return note("tap", e); }
  std::optional<TouchAnswer> onTouchDragStart(const GestureEvent& e) override { return note("dragstart", e); }
  std::optional<TouchAnswer> onTouchDrag(const GestureEvent& e) override { return note("drag", e); }
  std::optional<TouchAnswer> onTouchDragEnd(const GestureEvent& e) override { return note("dragend", e); }
  std::optional<TouchAnswer> onTouchLongHold(const GestureEvent& e) override { return note("hold", e); }
  std::optional<TouchAnswer> onTouchEnd(const GestureEvent& e) override {
    if (!handlesEnd) return std::nullopt;
    return note("end", e);
  }
};

class ProbeWindow : public Window {
public:
  void initialize(const Record& options) override {
    Window::initialize(options);
    getInputCtx().addProp(rootProp());
  }
  // Left empty, it makes the window give no answer at all, which differs from declining. The
  // window notes only downs, so taps and drags that reach it leave no trace.
  std::function<std::optional<TouchAnswer>(const GestureEvent&)> onDown;

protected:
  std::optional<TouchAnswer> onTouchDown(const GestureEvent& e) override {
    asked.push_back("window down");
    return onDown ? onDown(e) : std::nullopt;
  }
};

class InputRoutingTest : public test::UiFixture {
protected:
  InputRoutingTest() { asked.clear(); }

  std::shared_ptr<Probe> probe(const std::string& name, double x, double y, double w, double h) {
    return make<Probe>(json{{"name", name}, {"offsetX", x}, {"offsetY", y}, {"width", w}, {"height", h}});
  }
  void touch(TouchPhase phase, float x, float y) { input.processEvent({phase, 0, x, y, 1}); }
  void tap(float x, float y) {
    touch(TouchPhase::Down, x, y);
    touch(TouchPhase::Up, x, y);
  }

  // The tree of a root 500x500 with two 250x250 children, each holding a 100x100 child.
  void buildTree() {
    // Offsets add up through the parents: leftKid covers 100 to 200 across and 350 to 450 down,
    // rightKid 350 to 450 both ways. The point (110, 360) used below is therefore inside leftKid,
    // left and root.
    window = make<ProbeWindow>(json{{"width", 1280}, {"height", 720}});
    root = probe("root", 0, 0, 500, 500);
    left = probe("left", 0, 250, 250, 250);
    right = probe("right", 250, 250, 250, 250);
    leftKid = probe("leftKid", 100, 100, 100, 100);
    rightKid = probe("rightKid", 100, 100, 100, 100);
    root->attachTo(*window);
    left->attachTo(*root);
    right->attachTo(*root);
    leftKid->attachTo(*left);
    rightKid->attachTo(*right);
    input.addWindow(window);
  }

  std::shared_ptr<ProbeWindow> window;
  std::shared_ptr<Probe> root, left, right, leftKid, rightKid;
};

TEST_F(InputRoutingTest, DeepestLatestFirstThenAncestors) {
  buildTree();
  struct Case {
    float x, y;
    std::vector<std::string> expected;
  };
  // Every probe declines, so each tap climbs from the deepest widget under the finger to the root.
  // The point (600, 600) lies outside the 500x500 root and no probe is asked.
  const Case cases[] = {
      {110, 360, {"leftKid tap", "left tap", "root tap"}},
      {20, 260, {"left tap", "root tap"}},
      {20, 250, {"left tap", "root tap"}},  // an edge is inside
      {360, 360, {"rightKid tap", "right tap", "root tap"}},
      {600, 600, {}},
  };
  for (const auto& c : cases) {
    asked.clear();
    tap(c.x, c.y);
    // Downs go the same way; keep only the taps.
    std::erase_if(asked, [](const std::string& s) { return !s.ends_with("tap"); });
    EXPECT_EQ(asked, c.expected) << c.x << "," << c.y;
  }
}

TEST_F(InputRoutingTest, ACapturedDragReachesItsHolderWhereverTheFingerGoes) {
  buildTree();
  // Declining the down shows that capture does not depend on it: taking the drag start is enough.
  leftKid->answer = [](const GestureEvent& e) {
    return e.kind == TouchKind::Down ? TouchAnswer::Decline : TouchAnswer::Take;
  };
  auto above = make<ProbeWindow>(json{{"width", 1280}, {"height", 720}});
  above->onDown = [](const GestureEvent&) { return TouchAnswer::Decline; };
  touch(TouchPhase::Down, 110, 360);
  input.addWindow(above);  // a window opens above in mid-gesture
  // 30 px sideways makes this a drag start, which leftKid takes. The next point lies far outside
  // leftKid and under the newly added window, yet the drag still goes to leftKid alone.
  touch(TouchPhase::Move, 140, 360);
  touch(TouchPhase::Move, 900, 700);
  touch(TouchPhase::Up, 900, 700);
  std::erase_if(asked, [](const std::string& s) { return s.ends_with(" down") || s.ends_with(" end"); });
  EXPECT_EQ(asked, (std::vector<std::string>{"leftKid dragstart", "leftKid drag", "leftKid dragend"}));
  EXPECT_EQ(input.capturedWidget(), nullptr);
}

TEST_F(InputRoutingTest, ALeftButtonHearsOneEndAndTakingItStopsItsParentsWalk) {
  buildTree();
  touch(TouchPhase::Down, 110, 360);  // leftKid shows itself pressed
  touch(TouchPhase::Up, 110, 360);
  // Set only after the first tap, so that leftKid has already been touched and is owed an end once
  // a touch goes down elsewhere.
  leftKid->answer = [](const GestureEvent& e) {
    return e.kind == TouchKind::End ? TouchAnswer::Take : TouchAnswer::Decline;
  };
  asked.clear();
  // The point is inside left but outside leftKid. Taking the end stops the walk, so left, root and
  // the window do not hear this down.
  touch(TouchPhase::Down, 20, 260);  // elsewhere inside the left child
  EXPECT_EQ(asked, (std::vector<std::string>{"leftKid end"})) << "nothing of that window asked after it";
  asked.clear();
  touch(TouchPhase::Move, 22, 262);
  touch(TouchPhase::Up, 22, 262);
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "leftKid end"), 0) << "one end only";
}

// The end that a button of a window above takes settles that window's walk only: the window's own
// handler, which would swallow the down, is not asked, and the windows below still see the event.
TEST_F(InputRoutingTest, AnEndTakenInAWindowAboveLeavesTheEventToTheWindowsBelow) {
  buildTree();
  auto above = make<ProbeWindow>(json{{"width", 1280}, {"height", 720}});
  above->onDown = [](const GestureEvent&) { return TouchAnswer::Swallow; };
  auto button = probe("button", 0, 0, 100, 100);
  button->answer = [](const GestureEvent& e) {
    return e.kind == TouchKind::End ? TouchAnswer::Take : TouchAnswer::Decline;
  };
  button->attachTo(*above);
  input.addWindow(above);
  // Touches the button first, since only a widget touched before gets an end when the next down
  // lands outside it.
  tap(50, 50);
  asked.clear();
  touch(TouchPhase::Down, 110, 360);  // over the window below's leftKid
  // The single "window down" comes last and belongs to the lower window. The upper one would have
  // noted its own right after "button end".
  EXPECT_EQ(asked, (std::vector<std::string>{"button end", "leftKid down", "left down", "root down", "window down"}));
}

TEST_F(InputRoutingTest, ASwallowingWindowHidesTheWindowsBelow) {
  buildTree();
  auto popup = make<ProbeWindow>(json{{"width", 1280}, {"height", 720}});
  popup->onDown = [](const GestureEvent&) { return TouchAnswer::Swallow; };
  input.addWindow(popup);
  input.addWindow(popup);  // listed once however often it is added
  EXPECT_EQ(input.getWindows().size(), 2u);
  touch(TouchPhase::Down, 110, 360);
  // Both windows write the same text, so one entry means that the popup was asked and nothing
  // below it was.
  EXPECT_EQ(asked, (std::vector<std::string>{"window down"}));
}

TEST_F(InputRoutingTest, HandlersMayDestroyTheirWidgetTheirWindowOrDropEveryOwner) {
  buildTree();
  // The lambda is stored in the widget it destroys, and the fixture gives up its last pointers
  // while it runs. The input manager therefore has to keep the widget alive until the handler
  // returns.
  leftKid->answer = [this](const GestureEvent& e) {
    if (e.kind != TouchKind::Tap) return TouchAnswer::Decline;
    window->destroy();
    window.reset();
    root.reset();
    left.reset();
    right.reset();
    rightKid.reset();
    leftKid.reset();  // the very widget whose handler runs
    return TouchAnswer::Take;
  };
  tap(110, 360);
  // Destroying a window must also take it off the input manager's list, with no separate call to
  // remove it.
  EXPECT_TRUE(input.getWindows().empty());
  tap(110, 360);  // nothing left to ask
}

TEST_F(InputRoutingTest, ACapturedWidgetDestroyedInMidDrag) {
  buildTree();
  leftKid->answer = [](const GestureEvent&) { return TouchAnswer::Take; };
  touch(TouchPhase::Down, 110, 360);
  touch(TouchPhase::Move, 140, 360);
  // The capture has to be in place here, or the destruction below would not test a widget lost in
  // mid-drag.
  ASSERT_EQ(input.capturedWidget(), leftKid);
  leftKid->detach();
  leftKid->destroy();
  leftKid.reset();
  // The finger is still down while its holder is gone. The rest of the gesture must run through
  // without reaching the widget, and the release leaves nothing captured.
  touch(TouchPhase::Move, 160, 360);
  touch(TouchPhase::Up, 160, 360);
  EXPECT_EQ(input.capturedWidget(), nullptr);
}

}  // namespace
}  // namespace ostrel
