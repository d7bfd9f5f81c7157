/*
 * Exercises a tree node as a cache of pages: onData() puts children at zero-based offsets, while
 * setCursor() and getData() count positions from one. A fake provider records the ranges it is
 * asked for and never answers by itself, so each test plays the server by calling onData(). The
 * fixture makes its provider manager the current one, which is how a node's request reaches that
 * fake. A listener shared by the nodes of a test gathers their notices.
 */
#include "data/TreeNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DataFixture.h"
#include "data/providers/ProviderMgr.h"

namespace ostrel {
namespace {

using nlohmann::json;

// Remembers what it was asked and answers only when the test says.
class AskedProvider : public DataProviderBase {
public:
  void getData(const std::shared_ptr<DataConsumer>& consumer, Range range) override {
    asked.push_back(range);
    last = consumer;
  }
  std::vector<Range> asked;
  // Held weakly, so that the fake does not keep a node alive after the test lets go of it.
  std::weak_ptr<DataConsumer> last;
};

// Keeps the two notices apart, because an empty page is reported through noItems() and leaves the
// log of changes untouched.
class Listener : public TreeNodeListenerInterface {
public:
  void itemsChanged(const ItemsChanged& change) override { log.push_back(change); }
  void noItems() override { ++noItemsCount; }
  std::vector<ItemsChanged> log;
  int noItemsCount = 0;
};

// Makes count records with ids running from first, and states total separately: page(25, 11, 10)
// is the second page of 25, with ids 11 to 20. A count of 0 gives a reply without children.
ProviderReply page(int total, int first, int count) {
  ProviderReply reply{total, {}, {}, {}};
  for (int id = first; id < first + count; ++id) reply.children.push_back(makeRecord({{"type", "item"}, {"id", id}}));
  return reply;
}

// A node without a numeric id shows as -1, so a wrong node still appears in the comparison.
std::vector<int> ids(const std::vector<TreeNodePtr>& nodes) {
  std::vector<int> out;
  for (const auto& node : nodes) out.push_back(static_cast<int>(node->meta().integer("id").value_or(-1)));
  return out;
}

class TreeNodeTest : public testing::Test {
protected:
  // The provider is registered under "item", the type node() gives by default, so a plain node()
  // is routed to it.
  TreeNodeTest() {
    ProviderMgr::setCurrent(&providers);
    providers.registerDataProvider(provider, "item");
  }
  // The body runs before the members are destroyed, so the current pointer never refers to a dead
  // manager.
  ~TreeNodeTest() override { ProviderMgr::setCurrent(nullptr); }

  TreeNodePtr node(json metadata = {{"type", "item"}, {"id", 1}}) {
    auto made = TreeNode::create(nullptr, std::move(metadata));
    made->addListener(listener);
    return made;
  }

  FakePackage package;
  FakeClock clock;
  // Declared after the package and the clock because members are built in order of declaration and
  // this one takes both.
  ProviderMgr providers{package, clock};
  AskedProvider provider;
  std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

// The children array is taken out of the record and turned into nodes, which also fixes the total
// at 3. A cursor of length 10 can therefore be answered at once with the three there are.
TEST_F(TreeNodeTest, ListedChildrenMakeACompleteNodeThatNeverAsks) {
  auto record =
      makeRecord({{"type", "menu"}, {"id", 1}, {"children", json::array({{{"id", 1}}, {{"id", 2}}, {{"id", 3}}})}});
  auto root = TreeNode::create(nullptr, record);

  EXPECT_FALSE(record->contains("children"));  // the builder's record is the node's
  EXPECT_EQ(root->totalResults, 3);
  const auto result = root->setCursor(1, 10);
  ASSERT_TRUE(result && result->nodes);
  EXPECT_EQ(ids(*result->nodes), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ((*result->nodes)[1]->parent(), root);
  EXPECT_TRUE(provider.asked.empty());
}

TEST_F(TreeNodeTest, CursorStaysWithinAKnownTotal) {
  struct Case {
    int total, pos, length;
    Range cursor;
  };
  // A position past the end moves back to the last item, and the length is cut to what remains
  // from there. With 13 items, position 10 and length 10 become {10, 4}, items 10 to 13; with 2
  // items, position 10 becomes {2, 1}.
  for (const auto& c : {Case{2, 2, 10, {2, 1}}, Case{2, 10, 10, {2, 1}}, Case{13, 10, 10, {10, 4}},
                        Case{13, 2, 10, {2, 10}}, Case{13, 13, 1, {13, 1}}}) {
    auto n = node();
    n->onData(page(c.total, 1, c.total), 0, c.total);
    n->setCursor(c.pos, c.length);
    EXPECT_EQ(n->cursor(), c.cursor) << c.total << " " << c.pos << "," << c.length;
  }
  auto n = node();
  n->onData(page(2, 1, 2), 0, 2);
  EXPECT_EQ(ids(*n->setCursor(2, 10)->nodes), (std::vector<int>{2}));
  EXPECT_EQ(ids(*n->setCursor(10, 10)->nodes), (std::vector<int>{2}));
  EXPECT_TRUE(provider.asked.empty());
}

TEST_F(TreeNodeTest, AsksItsProviderWhereNothingIsLoaded) {
  auto n = node();
  EXPECT_EQ(n->getData().start, 1);
  EXPECT_TRUE(n->getData().nodes.empty());

  // A result without nodes means the request was accepted and the data is still to come, unlike
  // the empty result a bad cursor gives below.
  const auto result = n->setCursor(11, 10);  // unknown total: from the start
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->nodes);
  ASSERT_EQ(provider.asked.size(), 1U);
  EXPECT_EQ(provider.asked[0], (Range{1, 10}));
  EXPECT_EQ(provider.last.lock(), n);

  // Positions and lengths below one are refused before the provider is reached, so the count of
  // asks stays at one.
  for (const auto bad : {0, -1}) {
    EXPECT_FALSE(n->setCursor(bad, 10));
    EXPECT_FALSE(n->setCursor(1, bad));
  }
  EXPECT_EQ(provider.asked.size(), 1U);
}

TEST_F(TreeNodeTest, AnEmptyNodeAsksAgainAndSaysSoEachTime) {
  auto n = node();
  n->onData(page(0, 1, 0), 0, 0);
  EXPECT_TRUE(listener->log.empty());
  EXPECT_EQ(listener->noItemsCount, 1);
  // With a total of 0 the cursor comes out as {0, 1} for either position. An empty list may have
  // been filled since, so the node asks again on each move, and does not wait for the first
  // answer.
  n->setCursor(1, 10);
  n->setCursor(5, 10);
  EXPECT_EQ(provider.asked, (std::vector<Range>{{0, 1}, {0, 1}}));
  n->onData(page(0, 1, 0), 0, 1);
  EXPECT_EQ(listener->noItemsCount, 2);
}

TEST_F(TreeNodeTest, APageFillsItsPositionsAndReplacesWhatStoodThere) {
  auto n = node();
  n->onData(page(25, 1, 10), 0, 10);
  n->onData(page(25, 11, 10), 10, 10);
  // These shared pointers keep the old nodes alive after they are replaced, so that their state
  // can still be checked.
  const auto before = n->getData(11, 10).nodes;
  before[0]->onData(page(1, 100, 1), 0, 1);  // a grandchild, dropped with its parent's replacement

  // Loading the same page again makes new nodes instead of reusing the old ones, even though the
  // ids are equal, and the replaced nodes lose their own children.
  n->onData(page(25, 11, 10), 10, 10);
  const auto after = n->getData(11, 10);
  EXPECT_EQ(after.start, 11);
  EXPECT_EQ(ids(after.nodes), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
  EXPECT_NE(after.nodes[0], before[0]);
  EXPECT_TRUE(before[0]->children.empty());
  ASSERT_EQ(listener->log.size(), 3U);
  // The change is reported with the offset given to onData(), counted from zero, so 10 here is
  // position 11.
  EXPECT_EQ(listener->log[2].pos, 10);
  EXPECT_EQ(listener->log[2].length, 10);

  // A slice stops at the first gap and at the total.
  EXPECT_EQ(n->getData(15, 20).nodes.size(), 6U);
  // The total shrinks from 25 to 15, so positions 16 to 20, still loaded a moment ago, must no
  // longer be returned.
  n->onData(page(15, 11, 5), 10, 5);
  EXPECT_EQ(ids(n->getData(11, 10).nodes), (std::vector<int>{11, 12, 13, 14, 15}));
  // Dropping the children does not forget how many there are: the total of 15 stays.
  n->destroyChildren();
  EXPECT_TRUE(n->getData(1, 10).nodes.empty());
  EXPECT_EQ(n->totalResults, 15);
}

// An id is the type and the id joined by a colon, whether the id is a number or a string, and a
// path runs from the root down to the node itself. Metadata with neither field gives a bare colon.
TEST_F(TreeNodeTest, IdsAndPaths) {
  auto service = TreeNode::create(nullptr, json{{"type", "service"}, {"id", 1}});
  auto category = TreeNode::create(service, json{{"type", "category"}, {"id", "2"}});
  EXPECT_EQ(service->getId(), "service:1");
  EXPECT_EQ(category->getPath(), (std::vector<std::string>{"service:1", "category:2"}));
  EXPECT_EQ(TreeNode::create(nullptr, json::array())->getId(), ":");
}

TEST_F(TreeNodeTest, RoutingPrefersTheServiceType) {
  AskedProvider service;
  AskedProvider npvr;
  providers.registerDataProvider(service, "service");
  providers.registerDataProvider(npvr, "NPVR");
  const auto route = [&](json metadata) { return providers.getDataProviderForDataConsumer(*node(metadata)); };

  EXPECT_EQ(route({{"service_type", "NPVR"}, {"type", "npvr"}}), &npvr);
  // No provider is registered for "VOD", so the lookup falls back to the type. When neither
  // matches, the result is null and getData() reports that nothing was asked.
  EXPECT_EQ(route({{"service_type", "VOD"}, {"type", "service"}}), &service);
  EXPECT_EQ(route({{"type", "services::tv::category"}}), nullptr);
  EXPECT_FALSE(providers.getData(node({{"type", "services::tv::category"}}), {1, 10}));

  // A second registration under the same type replaces the first.
  AskedProvider other;
  providers.registerDataProvider(other, "service");
  EXPECT_EQ(providers.getDataProviderForType("service"), &other);
  EXPECT_EQ(providers.getDataProviderForType("nothing"), nullptr);
}

}  // namespace
}  // namespace ostrel
