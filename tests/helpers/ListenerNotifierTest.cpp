/*
 * Exercises a list of weakly held listeners while it is being changed, above all from inside its
 * own notifications. Each Recorder appends its name to a log shared through the fixture and then
 * runs an optional hook, where a test adds, removes or destroys something in mid-round. The log
 * then shows who was called and in what order.
 */
#include "helpers/ListenerNotifier.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ostrel {
namespace {

struct ItemsChanged {
  int pos = 0;
  int length = 0;
};

class NodeListener {
public:
  virtual ~NodeListener() = default;
  virtual void itemsChanged(const ItemsChanged&) {}
  virtual void noItems() {}
};

class Recorder : public NodeListener {
public:
  Recorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  void itemsChanged(const ItemsChanged& args) override {
    log_.push_back(name_);
    // The address serves for comparison alone. The fixture's notify() passes a temporary, so the
    // pointer must not be followed after that call.
    seen.push_back(&args);
    // The name is logged before the hook runs, so a listener that removes or releases itself in
    // the hook still shows up.
    if (onCall) onCall();
  }
  std::function<void()> onCall;
  std::vector<const ItemsChanged*> seen;

private:
  std::string name_;
  // A reference to a log owned elsewhere, which must outlive the recorder's calls.
  std::vector<std::string>& log_;
};

class ListenerNotifierTest : public ::testing::Test {
protected:
  std::shared_ptr<Recorder> make(const std::string& name) { return std::make_shared<Recorder>(name, log); }
  void notify() { notifier.notify(&NodeListener::itemsChanged, ItemsChanged{1, 10}); }

  ListenerNotifier<NodeListener> notifier;
  std::vector<std::string> log;
};

TEST_F(ListenerNotifierTest, AddsOncePerIdentityAndNotifiesInOrderWithOneArgument) {
  const auto a = make("a"), b = make("b"), c = make("c");
  EXPECT_TRUE(notifier.empty());
  EXPECT_TRUE(notifier.addListener(a));
  EXPECT_TRUE(notifier.addListener(b));
  // Adding a listener again succeeds but makes no second entry, as the size of three below shows;
  // a null one is refused.
  EXPECT_TRUE(notifier.addListener(b));
  EXPECT_TRUE(notifier.addListener(c));
  EXPECT_FALSE(notifier.addListener(nullptr));
  EXPECT_EQ(notifier.size(), 3u);

  notifier.removeListener(b);
  // Removing a listener that is already gone does nothing.
  notifier.removeListener(b);
  const ItemsChanged args{2, 5};
  notifier.notify(&NodeListener::itemsChanged, args);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
  // Equal addresses prove that the listeners receive the caller's own object, not a copy each.
  EXPECT_EQ(a->seen.at(0), &args);
  EXPECT_EQ(c->seen.at(0), &args);

  notifier.notify(&NodeListener::noItems);  // the default does nothing
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(ListenerNotifierTest, ListenersAreHeldWeakly) {
  auto a = make("a");
  const auto b = make("b");
  notifier.addListener(a);
  notifier.addListener(b);
  // This was the only owner, so the listener dies here and the next round passes over it.
  a.reset();
  notify();
  EXPECT_EQ(log, std::vector<std::string>{"b"});
  EXPECT_EQ(notifier.size(), 1u);
}

TEST_F(ListenerNotifierTest, ChangesDuringANotificationMissNoTurn) {
  const auto a = make("a"), b = make("b"), c = make("c"), d = make("d");
  for (const auto& l : {a, b, c}) notifier.addListener(l);
  // a removes itself and adds d; b removes c, which is then not called; d waits for the next round.
  a->onCall = [&] {
    // Taking out the entry being called moves b into its place; a walk by plain index would step
    // past b.
    notifier.removeListener(a.get());
    notifier.addListener(d);
  };
  b->onCall = [&] { notifier.removeListener(c.get()); };
  notify();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  log.clear();
  notify();
  // The hook of b runs again and removes c a second time, without effect. New listeners go to the
  // end, so d follows b.
  EXPECT_EQ(log, (std::vector<std::string>{"b", "d"}));
}

TEST_F(ListenerNotifierTest, AListenerMayDropItsLastOwnerOrTheNotifierDuringItsCall) {
  auto a = make("a");
  const auto b = make("b");
  notifier.addListener(a);
  notifier.addListener(b);
  // Kept as a bare identity. The object is gone by the time of the check below, which must not
  // dereference it.
  const NodeListener* aIdentity = a.get();
  a->onCall = [&] { a.reset(); };  // the notifier holds it until the call returns
  notify();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(notifier.hasListener(aIdentity));

  auto owned = std::make_unique<ListenerNotifier<NodeListener>>();
  const auto x = make("x"), y = make("y");
  owned->addListener(x);
  owned->addListener(y);
  // The notifier is destroyed inside its own notify(), so the round has to stop without touching
  // it again. y is alive but is not called.
  x->onCall = [&] { owned.reset(); };
  log.clear();
  owned->notify(&NodeListener::itemsChanged, ItemsChanged{});
  EXPECT_EQ(log, std::vector<std::string>{"x"});
}

TEST_F(ListenerNotifierTest, NestedNotificationsSeeTheSameList) {
  const auto a = make("a"), b = make("b");
  notifier.addListener(a);
  notifier.addListener(b);
  bool nested = false;
  a->onCall = [&] {
    // The inner round calls a again; without this guard the recursion would not end.
    if (nested) return;
    nested = true;
    notifier.removeListener(b.get());
    notify();
  };
  notify();
  // The outer round calls a, whose hook removes b and starts the inner round, which calls a alone.
  // Back in the outer round b is already gone, hence two entries.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a"}));
  EXPECT_EQ(notifier.size(), 1u);
}

}  // namespace
}  // namespace ostrel
