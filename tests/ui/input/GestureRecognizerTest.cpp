/*
 * Plays scripts of raw touches and clock moves into a gesture recognizer and compares the gestures
 * it delivers, written as text lines, with the expected list. The sink's answers feed back into
 * the recognizer: a taken long hold changes what the release becomes. Time comes from the current
 * engine, so holds fire only when a script moves the clock.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "ui/input/GestureRecognizer.h"

namespace ostrel {
namespace {

// Records every gesture as one line and answers by kind (Decline unless told otherwise).
class RecordingSink : public GestureSink {
public:
  // Drops the six characters of "TOUCH_" from the name, giving lines such as "DRAG_START 9,8 x1
  // H". The tap count is left out when the event has none, as for a long hold, and the finger
  // index is left out when it is 0.
  TouchAnswer deliver(const GestureEvent& event) override {
    std::ostringstream line;
    line << touchEventName(event.kind).substr(6) << ' ' << event.x << ',' << event.y;
    if (event.tapCount) line << " x" << *event.tapCount;
    line << ' ' << (event.direction == DIR_HORIZONTAL ? 'H' : event.direction == DIR_VERTICAL ? 'V' : '-');
    if (event.touchIndex != 0) line << " #" << event.touchIndex;
    seen.push_back(line.str());
    const auto answer = answers.find(event.kind);
    return answer == answers.end() ? TouchAnswer::Decline : answer->second;
  }

  // Grows over the whole life of the sink, so a test that plays several scripts clears it between
  // them to see only the new lines.
  std::vector<std::string> seen;
  std::map<TouchKind, TouchAnswer> answers;
};

// One step of a script: a raw touch, or (with `at`) the engine's clock moving to that second.
struct Step {
  TouchPhase phase = TouchPhase::Down;
  float x = 0;
  float y = 0;
  int index = 0;
  int taps = 1;
  // Any value of 0 or more makes the step a clock move and its touch fields are ignored. The
  // negative default marks a raw touch.
  double at = -1;
};

Step down(float x, float y, int index = 0, int taps = 1) { return {TouchPhase::Down, x, y, index, taps}; }
Step move(float x, float y, int index = 0) { return {TouchPhase::Move, x, y, index}; }
Step up(float x, float y, int index = 0, int taps = 1) { return {TouchPhase::Up, x, y, index, taps}; }
Step cancel(float x, float y, int index = 0) { return {TouchPhase::Cancel, x, y, index}; }
Step at(double seconds) { return {.at = seconds}; }

// Runs the steps strictly in order. Clock steps are absolute seconds, so within a script, and
// across scripts on one engine, they must not go back.
void play(Engine& engine, GestureRecognizer& recognizer, const std::vector<Step>& script) {
  for (const Step& step : script) {
    if (step.at >= 0) {
      engine.advanceTo(step.at);
      continue;
    }
    recognizer.processEvent({step.phase, step.index, step.x, step.y, step.taps});
  }
}

class GestureRecognizerTest : public ::testing::Test {
protected:
  GestureRecognizerTest() { Engine::setCurrent(&engine); }
  ~GestureRecognizerTest() override { Engine::setCurrent(nullptr); }

  // Returns everything the sink has recorded so far, not just the lines of this script.
  std::vector<std::string> run(const std::vector<Step>& script) {
    play(engine, recognizer, script);
    return sink.seen;
  }

  Engine engine;
  RecordingSink sink;
  // Declared after the engine and the sink, so it is destroyed before both of them.
  GestureRecognizer recognizer{sink};
};

// Kinds missing from the answers map are declined, so most cases leave it empty.
struct Case {
  const char* name;
  std::vector<Step> script;
  std::vector<std::string> expected;
  std::map<TouchKind, TouchAnswer> answers = {};
};

TEST_F(GestureRecognizerTest, Sequences) {
  // A drag starts when the straight distance from the down point exceeds 12: (12, 0) is still a
  // move, while (9, 8) is about 12.04 away and starts one. The wider axis sets the direction and a
  // tie, as in 10 by 10, goes to vertical. Once started, the direction stays fixed: the later
  // point (9, 80) is still reported as H. The hold comes 0.7 s after the down, so a down at 0.5
  // holds at 1.2 and not at 1.1.
  const std::vector<Case> cases = {
      {"tap keeps the platform's tap count",
       {down(10, 10), up(11, 10), down(10, 10, 0, 2), up(10, 10, 0, 2)},
       {"DOWN 10,10 x1 -", "TAP 11,10 x1 -", "DOWN 10,10 x2 -", "TAP 10,10 x2 -"}},
      {"exactly 12 px is still a move",
       {down(0, 0), move(12, 0), move(0, -12), up(0, -12)},
       {"DOWN 0,0 x1 -", "MOVE 12,0 x1 -", "MOVE 0,-12 x1 -", "TAP 0,-12 x1 -"}},
      {"just over 12 px, wider than high, drags horizontally",
       {down(0, 0), move(9, 8), move(9, 80), up(9, 90)},
       {"DOWN 0,0 x1 -", "DRAG_START 9,8 x1 H", "DRAG 9,80 x1 H", "DRAG_END 9,90 x1 H"}},
      {"equal displacements drag vertically",
       {down(20, 20), move(30, 10), up(30, 10)},
       {"DOWN 20,20 x1 -", "DRAG_START 30,10 x1 V", "DRAG_END 30,10 x1 V"}},
      {"the direction of the last drag stays on the next taps",
       {down(0, 0), move(20, 0), up(20, 0), down(5, 5), up(5, 5)},
       {"DOWN 0,0 x1 -", "DRAG_START 20,0 x1 H", "DRAG_END 20,0 x1 H", "DOWN 5,5 x1 H", "TAP 5,5 x1 H"}},
      {"hold nobody takes fires once, at the down point, and the release is a tap",
       {down(50, 50), move(55, 52), at(0.69), at(0.7), at(5), up(55, 52)},
       {"DOWN 50,50 x1 -", "MOVE 55,52 x1 -", "LONG_HOLD 50,50 -", "TAP 55,52 x1 -"}},
      {"a taken hold makes the release an up",
       {down(50, 50), at(0.7), move(51, 51), up(51, 51)},
       {"DOWN 50,50 x1 -", "LONG_HOLD 50,50 -", "MOVE 51,51 x1 -", "UP 51,51 x1 -"},
       {{TouchKind::LongHold, TouchAnswer::Take}}},
      {"a swallowed hold still ends in a tap",
       {down(50, 50), at(0.7), up(50, 50)},
       {"DOWN 50,50 x1 -", "LONG_HOLD 50,50 -", "TAP 50,50 x1 -"},
       {{TouchKind::LongHold, TouchAnswer::Swallow}}},
      {"a drag after a taken hold ends as a drag",
       {down(50, 50), at(0.7), move(50, 63), up(50, 70)},
       {"DOWN 50,50 x1 -", "LONG_HOLD 50,50 -", "DRAG_START 50,63 x1 V", "DRAG_END 50,70 x1 V"},
       {{TouchKind::LongHold, TouchAnswer::Take}}},
      {"a release or a drag before 0.7 s stops the hold",
       {down(0, 0), at(0.5), up(0, 0), at(2), down(0, 0), move(0, 30), at(4), up(0, 30)},
       {"DOWN 0,0 x1 -", "TAP 0,0 x1 -", "DOWN 0,0 x1 -", "DRAG_START 0,30 x1 V", "DRAG_END 0,30 x1 V"}},
      {"a new down restarts the hold from its own time",
       {down(0, 0), at(0.5), up(0, 0), down(1, 1), at(1.1), at(1.2)},
       {"DOWN 0,0 x1 -", "TAP 0,0 x1 -", "DOWN 1,1 x1 -", "LONG_HOLD 1,1 -"}},
      {"a second finger is ignored while the first is down",
       {down(10, 10), down(100, 100, 1), move(200, 100, 1), up(200, 100, 1), move(12, 12), up(12, 12)},
       {"DOWN 10,10 x1 -", "MOVE 12,12 x1 -", "TAP 12,12 x1 -"}},
      {"a finger going down alone is followed, and its hold carries its index",
       {down(10, 10, 3), at(0.7), up(10, 10, 3)},
       {"DOWN 10,10 x1 - #3", "LONG_HOLD 10,10 - #3", "UP 10,10 x1 - #3"},
       {{TouchKind::LongHold, TouchAnswer::Take}}},
      {"finger 0 takes over from another finger",
       {down(10, 10, 2), down(40, 40), up(10, 10, 2), up(40, 40)},
       {"DOWN 10,10 x1 - #2", "DOWN 40,40 x1 -", "TAP 40,40 x1 -"}},
      {"a move after the up measures from the last down",
       {down(100, 100), up(100, 100), move(105, 105), move(100, 120)},
       {"DOWN 100,100 x1 -", "TAP 100,100 x1 -", "MOVE 105,105 x1 -", "DRAG_START 100,120 x1 V"}},
      {"a cancel ends a drag without a tap, and the next move is no drag",
       {down(0, 0), move(0, 20), cancel(0, 25), move(3, 3)},
       {"DOWN 0,0 x1 -", "DRAG_START 0,20 x1 V", "CANCEL 0,25 x1 V", "MOVE 3,3 x1 V"}},
      {"a cancel stops the hold and leaves nothing held",
       {down(0, 0), at(0.7), cancel(0, 0), at(3), down(0, 0), up(0, 0)},
       {"DOWN 0,0 x1 -", "LONG_HOLD 0,0 -", "CANCEL 0,0 x1 -", "DOWN 0,0 x1 -", "TAP 0,0 x1 -"},
       {{TouchKind::LongHold, TouchAnswer::Take}}},
      {"a cancel before the hold means no hold follows",
       {down(0, 0), cancel(0, 0), at(1)},
       {"DOWN 0,0 x1 -", "CANCEL 0,0 x1 -"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own engine, so its clock starts afresh and no pending hold leaks in from
    // the case before. The engine is made current before the recognizer is built.
    Engine fresh;
    Engine::setCurrent(&fresh);
    RecordingSink caseSink;
    caseSink.answers = c.answers;
    GestureRecognizer caseRecognizer{caseSink};
    play(fresh, caseRecognizer, c.script);
    EXPECT_EQ(caseSink.seen, c.expected);
  }
  // The last case's engine is gone by now, so the current pointer must go back to the fixture's
  // engine.
  Engine::setCurrent(&engine);
}

TEST_F(GestureRecognizerTest, ClearForgetsTheDragTheHoldAndTheStartPoint) {
  // Finger 1 moves 30 px sideways, which sets a drag, a horizontal direction and a tracked index
  // that is not 0. Each of these must be reset by the clear.
  run({down(10, 200, 1), move(40, 200, 1)});
  ASSERT_TRUE(recognizer.dragging());
  recognizer.clear();
  EXPECT_FALSE(recognizer.dragging());
  EXPECT_EQ(recognizer.direction(), DIR_NONE);
  EXPECT_EQ(recognizer.trackedIndex(), 0);
  sink.seen.clear();
  // Measured from (0, 0): 12 px is a move, 13 px a drag.
  EXPECT_EQ(run({move(12, 0), move(0, 13)}), (std::vector<std::string>{"MOVE 12,0 x1 -", "DRAG_START 0,13 x1 V"}));

  sink.seen.clear();
  // The drag begun above is still running, so this release ends it. The new down then starts a
  // hold due 0.7 s later, and the clock stops 0.3 s in, while it is pending.
  run({up(0, 13), down(5, 5), at(0.3)});
  recognizer.clear();
  EXPECT_EQ(run({at(2)}), (std::vector<std::string>{"DRAG_END 0,13 x1 V", "DOWN 5,5 x1 V"}));  // no hold after clear
}

TEST_F(GestureRecognizerTest, NoHoldOnceTheRecognizerIsGone) {
  {
    // The recognizer dies with its hold still pending. Moving the clock past 0.7 s must then
    // deliver nothing, or the engine would call into a destroyed object.
    GestureRecognizer shortLived{sink};
    shortLived.processEvent({TouchPhase::Down, 0, 1, 1, 1});
  }
  engine.advanceTo(1);
  EXPECT_EQ(sink.seen, (std::vector<std::string>{"DOWN 1,1 x1 -"}));
}

TEST(TouchKindTest, CodesNamesAndGestureEnds) {
  // The numeric codes are pinned as well as the names, so reordering the enum fails here.
  EXPECT_EQ(static_cast<int>(TouchKind::Tap), 4);
  EXPECT_EQ(static_cast<int>(TouchKind::LongHold), 9);
  EXPECT_EQ(touchEventName(TouchKind::DragStart), "TOUCH_DRAG_START");
  EXPECT_EQ(touchEventName(TouchKind::End), "TOUCH_END");
  // The two lists split the kinds by whether a finger's gesture is over. A long hold is not an
  // end, since the finger is still down and a move or release may follow.
  for (auto kind : {TouchKind::Tap, TouchKind::DragEnd, TouchKind::Up, TouchKind::Cancel})
    EXPECT_TRUE(endsGesture(kind));
  for (auto kind : {TouchKind::Down, TouchKind::Move, TouchKind::DragStart, TouchKind::Drag, TouchKind::LongHold})
    EXPECT_FALSE(endsGesture(kind));
}

}  // namespace
}  // namespace ostrel
