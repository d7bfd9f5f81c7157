/*
 * Checks how events travel over the bus, how the event table names them, and how controllers are
 * made and cleared. Listeners and controllers append to one global list, `calls`, whose order
 * shows who ran and when. The bus tests get it emptied by their fixture, while the registry test
 * has no fixture and empties it itself.
 */
#include "app/EventBus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ControllerRegistry.h"

namespace ostrel {
namespace {

struct NoteArgs {
  std::string text;
};
// Ties an event type to its key, its handler method and its argument type; `Listener` and `Own`
// implement the handlers named here.
OSTREL_EVENT(NoteEvent, Click, onClick, NoteArgs);
OSTREL_EVENT(PopEvent, DisplayPopup, onDisplayPopUp, NoArgs);

std::vector<std::string> calls;

class Listener : public EventListener, public NoteEvent::Handler {
public:
  Listener(std::string name, bool answer) : name_(std::move(name)), answer_(answer) {}
  // The note comes first, then `action`, and `answer_` is read last, so the listener must outlive
  // whatever its action does.
  bool onClick(const NoteArgs& args) override {
    calls.push_back(name_ + ":" + args.text);
    if (action) action();
    return answer_;
  }
  std::function<void()> action;

private:
  std::string name_;
  bool answer_;
};

// Answers true on purpose, to show that the bus does not pass an own handler's answer on.
class Own : public EventListener, public PopEvent::Handler {
public:
  bool onDisplayPopUp(const NoArgs&) override {
    calls.push_back("own");
    return true;
  }
};

class EventBusTest : public ::testing::Test {
protected:
  void SetUp() override { calls.clear(); }
  EventBus bus;
};

TEST_F(EventBusTest, NewestFirstUntilOneHandles) {
  auto older = std::make_shared<Listener>("older", true);
  auto newer = std::make_shared<Listener>("newer", false);
  ASSERT_TRUE(bus.addEventListener(EventKey::Click, older));
  ASSERT_TRUE(bus.addEventListener(EventKey::Click, newer));
  // `newer` is asked first and declines, so the event goes on to `older`, which handles it and
  // makes the result true.
  EXPECT_TRUE(bus.onEvent<NoteEvent>({"x"}));
  EXPECT_EQ(calls, (std::vector<std::string>{"newer:x", "older:x"}));

  calls.clear();
  bus.addEventListener(EventKey::Click, newer);  // twice: called twice
  bus.removeEventListener(EventKey::Click, older);
  EXPECT_FALSE(bus.onEvent<NoteEvent>({"y"}));
  EXPECT_EQ(calls, (std::vector<std::string>{"newer:y", "newer:y"}));
}

TEST_F(EventBusTest, RemovalIsOfTheOldestPairAndReportsAbsence) {
  auto a = std::make_shared<Listener>("a", false);
  EXPECT_FALSE(bus.removeEventListener(EventKey::Click, a));
  bus.addEventListener(EventKey::Click, a);
  bus.addEventListener(EventKey::Click, a);
  EXPECT_TRUE(bus.removeEventListener(EventKey::Click, a));
  // Two equal pairs went in and one removal took out one, not both.
  EXPECT_EQ(bus.size(), 1u);
  EXPECT_FALSE(bus.addEventListener(EventKey::TouchTap, a)) << "touch entries never travel on the bus";
  EXPECT_FALSE(bus.addEventListener(EventKey::Click, nullptr));
}

TEST_F(EventBusTest, ListenersLeavingOrJoiningDuringDispatch) {
  auto first = std::make_shared<Listener>("first", false);
  auto second = std::make_shared<Listener>("second", false);
  auto third = std::make_shared<Listener>("third", false);
  bus.addEventListener(EventKey::Click, first);
  bus.addEventListener(EventKey::Click, second);
  bus.addEventListener(EventKey::Click, third);
  // The newest removes the middle one and drops its own last owner, and adds a newcomer.
  auto newcomer = std::make_shared<Listener>("newcomer", false);
  // `third` was added last and so runs first, which lets it change the list while `second` and
  // `first` are still waiting.
  third->action = [&] {
    bus.removeEventListener(EventKey::Click, second);
    bus.addEventListener(EventKey::Click, newcomer);
    // Drops the test's pointer while the handler has yet to return, so the dispatch itself must
    // keep the listener alive.
    third.reset();
  };
  bus.onEvent<NoteEvent>({"z"});
  // `second` is skipped although it was registered when the dispatch began, and `newcomer` has to
  // wait for a later event.
  EXPECT_EQ(calls, (std::vector<std::string>{"third:z", "first:z"}));
}

TEST_F(EventBusTest, OwnHandlerRunsWhenNoListenerHandlesAndAnswersNothing) {
  Own own;
  bus.addOwnHandlers(&own);
  EXPECT_FALSE(bus.onEvent<PopEvent>({}));
  EXPECT_EQ(calls, (std::vector<std::string>{"own"}));
  calls.clear();
  EXPECT_FALSE(bus.onEvent<NoteEvent>({"n"})) << "no listener and no own handler";
  EXPECT_TRUE(calls.empty());
}

TEST(EventsTable, KeysAndHandlers) {
  EXPECT_EQ(Events::all().size(), 67u);
  // Handler names cannot be derived from the keys: `FavoritesListAdd` maps to `addList`, and
  // `onNpvrScheduleSeries` leads back to `NpvrRecordSeries`.
  EXPECT_EQ(Events::handler(EventKey::PlayProductWithId), "onPlayProductWithId");
  EXPECT_EQ(Events::handler(EventKey::FavoritesListAdd), "addList");
  EXPECT_EQ(Events::byName("LOGOUT"), EventKey::Logout);
  EXPECT_EQ(Events::byName("onLogout"), std::nullopt);
  EXPECT_EQ(Events::byHandler("onNpvrScheduleSeries"), EventKey::NpvrRecordSeries);
  EXPECT_FALSE(Events::travelsOnBus(EventKey::TouchLongHold));
  EXPECT_TRUE(Events::travelsOnBus(EventKey::Update));
}

class Counted : public EventListener {
public:
  static constexpr std::string_view kClassName = "Counted";
  void initialize() override {
    ++initialized;
    // The registry has to store the instance before it calls `initialize`; otherwise this request
    // would not find it and would ask for another.
    if (registry) self = registry->get<Counted>();  // asking for oneself while being made
  }
  void clear() override { calls.push_back("clear Counted"); }
  static inline int initialized = 0;
  // Static, because the registry makes the instance itself and the test has no object to set up
  // beforehand.
  static inline ControllerRegistry* registry = nullptr;
  std::shared_ptr<Counted> self;
};

class Other : public EventListener {
public:
  static constexpr std::string_view kClassName = "Other";
  void clear() override { calls.push_back("clear Other"); }
};

TEST(ControllerRegistryTest, OneInstancePerClassMadeOnFirstRequest) {
  calls.clear();
  ControllerRegistry registry;
  registry.registerClass<Counted>();
  registry.registerClass<Other>();
  Counted::initialized = 0;
  Counted::registry = &registry;
  auto a = registry.get<Counted>();
  auto b = registry.getController("Counted");
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->self, a);
  EXPECT_EQ(Counted::initialized, 1);
  EXPECT_EQ(registry.getController("Nobody"), nullptr);
  registry.get<Other>();
  registry.clearAll();
  // `Counted` was made first and `Other` second, so clearing runs in the reverse order of
  // creation.
  EXPECT_EQ(calls, (std::vector<std::string>{"clear Other", "clear Counted"}));
  EXPECT_EQ(registry.size(), 0u);
  EXPECT_EQ(registry.find<Counted>(), nullptr);
  // `self` makes the object own itself; without this reset it would never be freed.
  a->self.reset();
  Counted::registry = nullptr;
}

}  // namespace
}  // namespace ostrel
