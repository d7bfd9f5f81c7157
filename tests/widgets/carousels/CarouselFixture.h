#pragma once
// A screen with an application object whose host reports a chosen drag velocity, a delegate that
// notes every call it gets, and helpers that drive drags through the carousels' touch handlers.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppController.h"
#include "app/FakeSettingsHost.h"
#include "widgets/WidgetFixture.h"
#include "widgets/carousels/CarouselBase.h"
#include "widgets/carousels/CarouselDelegate.h"
#include "widgets/carousels/CarouselItem.h"

namespace ostrel::test {

class VelocityHost : public FakeSettingsHost {
public:
  Velocity getVelocity() override { return velocity; }
  Velocity velocity;
};

// Notes each call as a short line: "start", "end", "will 3", "changed 3", "entered", "exited 1".
class NoteDelegate : public CarouselDelegate {
public:
  explicit NoteDelegate(FocusExit exit = FocusExit::Vetoed) : CarouselDelegate(exit) {}

  void carouselDidStartDrag(CarouselBase&) override { calls.emplace_back("start"); }
  void carouselDidEndDrag(CarouselBase&) override { calls.emplace_back("end"); }
  void carouselItemIndexChanged(CarouselBase&, int index) override {
    calls.push_back("changed " + std::to_string(index));
  }
  void carouselWillMoveToIndex(CarouselBase&, int index) override { calls.push_back("will " + std::to_string(index)); }
  void carouselDidEnterFocusedState(CarouselBase&, int) override { calls.emplace_back("entered"); }
  void carouselDidExitFocusedState(CarouselBase&, int state) override {
    calls.push_back("exited " + std::to_string(state));
  }
  CarouselItemPtr getItemForIndex(CarouselBase&, int index) override {
    asked.push_back(index);
    return Widget::create<CarouselItem>(Record(itemOptions));
  }

  std::vector<std::string> calls;
  std::vector<int> asked;
  nlohmann::json itemOptions = {{"width", 100}, {"height", 100}};
};

// A delegate with its own answer to leaving the focused state.
class AnsweringDelegate : public NoteDelegate {
public:
  explicit AnsweringDelegate(bool answer) : answer_(answer) {}
  bool carouselCanExitState(CarouselBase&, int) override {
    ++asked;
    return answer_;
  }
  int asked = 0;

private:
  bool answer_;
};

class CarouselFixture : public WidgetFixture {
protected:
  CarouselFixture() { AppController::setCurrent(&app); }
  ~CarouselFixture() override {
    if (window) window->destroy();
    window = nullptr;
    AppController::setCurrent(nullptr);
  }

  template <class T>
  std::shared_ptr<T> carousel(const nlohmann::json& options) {
    auto made = make<T>(options);
    made->setDelegate(delegate);
    made->attachTo(*window);
    return made;
  }
  // `count` entries of 100 x 100 px.
  void fill(CarouselBase& target, int count) {
    for (int i = 0; i < count; ++i) target.addItem(make<CarouselItem>({{"width", 100}, {"height", 100}}));
  }

  // A drag along `dir` from (x, y) by (dx, dy), released with the host reporting `velocity`.
  static void drag(CarouselBase& target, Direction dir, Vec2 from, Vec2 by, Velocity velocity, VelocityHost& host) {
    target.handleTouch({TouchKind::DragStart, from.x, from.y, 1, dir});
    target.handleTouch({TouchKind::Drag, from.x + by.x, from.y + by.y, 1, dir});
    host.velocity = velocity;
    target.handleTouch({TouchKind::DragEnd, from.x + by.x, from.y + by.y, 1, dir});
  }

  VelocityHost host;
  Preferences preferences;
  AppController app{host, http, preferences};
  std::shared_ptr<NoteDelegate> delegate = std::make_shared<NoteDelegate>();
};

// Counts the BACK events that reach it.
class BackCounter : public EventListener, public BackEvent::Handler {
public:
  bool onBack(const SenderArgs&) override {
    ++count;
    return true;
  }
  int count = 0;
};

}  // namespace ostrel::test
