// The content providers filled by the demo operator over real HTTP, as the client's screens will ask.

#include <gtest/gtest.h>

#include "JourneyFixture.h"
#include "app/AppController.h"
#include "data/TreeNode.h"
#include "data/epg/EPGDataRequest.h"
#include "data/providers/ChannelListListenerInterface.h"
#include "data/providers/NpvrDataProvider.h"
#include "data/providers/ProviderMgr.h"
#include "helpers/Json.h"
#include "helpers/Url.h"

namespace ostrel::test {
namespace {

// Records what the channel list announces, for a test to read after its wait. Lost and modified
// channels are ignored, so `added` counts announcements rather than the present list: a channel
// announced twice would count twice.
class Channels : public ChannelListListenerInterface {
public:
  void channelAdded(const SharedRecord& channel) override { added.push_back(channel); }
  void channelLost(const SharedRecord&) override {}
  void channelModified(const SharedRecord&) override {}
  void channelStopped() override { stopped = true; }
  // Refers to the live vector, so what a caller holds grows with later announcements.
  const std::vector<SharedRecord>& channels() const override { return added; }
  std::vector<SharedRecord> added;
  bool stopped = false;
};

class ProvidersFromOperatorTest : public JourneyFixture {
protected:
  // gtest's ASSERT macros return from the function they stand in and cannot be used in a
  // constructor, hence the void `signIn`. A fatal failure there makes gtest skip the test's body.
  ProvidersFromOperatorTest() {
    startClient();
    run("call loadingFinished []");
    signIn();
  }

  // Signs in as the demo subscriber the way the host's login does, and keeps the session.
  void signIn() { ASSERT_TRUE(authenticate()); }

  // Moves a node's cursor and lets its replies arrive.
  TreeNodePtr fill(const TreeNodePtr& node, int length = 10) {
    // Positions count from 1. The replies come only while the wait runs, so the children are read
    // after it; the same node is returned so that a new one can be created and filled in one
    // expression.
    node->setCursor(1, length);
    run("wait 0.2");
    return node;
  }
  // The first child of that service type, or null, which callers assert on before use. Empty slots
  // among the children are passed over.
  static TreeNodePtr childOf(const TreeNodePtr& node, std::string_view serviceType) {
    for (const auto& child : node->children) {
      if (child && child->meta().text("service_type") == serviceType) return child;
    }
    return nullptr;
  }
};

TEST_F(ProvidersFromOperatorTest, TheMenuTreeFillsPageByPage) {
  auto root =
      fill(TreeNode::create(nullptr, nlohmann::json{{"type", "collection"}, {"id", 2}, {"name", "services_list"}}));
  ASSERT_GE(root->children.size(), 4u);
  EXPECT_EQ(root->children.back()->meta().text("service_type"), "SETTINGS") << "settings come last";

  auto tv = childOf(root, "TV");
  ASSERT_TRUE(tv);
  fill(tv);
  ASSERT_EQ(tv->getData(1, 10).nodes.size(), 10u);
  // The total covers the whole list, not the page loaded: the operator's 40 channels and the
  // node's static entries.
  EXPECT_EQ(tv->totalResults, 40 + tv->staticChildrenCount);
  // One past what is already loaded, whatever number of entries the first page brought: with 10
  // loaded it is 11, and the next request covers 11 to 20.
  const int firstMissing = static_cast<int>(tv->getData(1, 20).nodes.size()) + 1;
  tv->setCursor(firstMissing, 10);
  run("wait 0.2");
  EXPECT_EQ(tv->getData(firstMissing, 10).nodes.size(), 10u) << "the second page lands where it was asked for";

  auto vod = childOf(root, "VOD");
  ASSERT_TRUE(vod);
  fill(vod);
  ASSERT_FALSE(vod->children.empty());
  TreeNodePtr category;
  // Without a break, the last category among the children is the one kept.
  for (const auto& child : vod->children) {
    if (child && child->meta().text("type") == "services::vod::category") category = child;
  }
  ASSERT_TRUE(category);
  fill(category);
  EXPECT_FALSE(category->children.empty()) << "a category holds products or categories";

  // A search node has no parent; its text travels as typed and is encoded once, accents included.
  auto search = fill(TreeNode::create(
      nullptr,
      nlohmann::json{{"type", "search"}, {"search", "złoto"}, {"parentServiceId", *vod->meta().member("id").json()}}));
  ASSERT_EQ(search->children.size(), 1u);
  EXPECT_EQ(search->children[0]->meta().text("name"), "Złoto Bałtyku");
}

TEST_F(ProvidersFromOperatorTest, ChannelsAndDevicesArriveWithTheServices) {
  auto& providers = *ProviderMgr::current();
  auto channels = std::make_shared<Channels>();
  // The listener is added and made active before the refresh, so it is in place for the first
  // announcement. `channels` keeps the object alive behind the plain pointer until the test ends.
  providers.channelList().addListener(channels);
  fill(TreeNode::create(nullptr, nlohmann::json{{"type", "collection"}, {"id", 2}, {"name", "services_list"}}));
  providers.channelList().setActiveListener(channels.get());
  providers.channelList().refresh();
  run("wait 0.3");
  EXPECT_TRUE(channels->stopped);
  EXPECT_EQ(channels->added.size(), 40u);

  providers.devices().refresh();
  run("wait 0.2");
  ASSERT_TRUE(providers.devices().devices());
  EXPECT_GE(providers.devices().devices()->size(), 2u) << "the subscriber's set-top boxes";
}

class Programmes : public EPGDataRequest::Listener {
public:
  // Each chunk replaces the one before it, so `got` holds only the latest.
  void gotDataChunk(const EPGEventMap& events) override { got = events; }
  void requestFailed(int status, const std::string&) override { failed = status; }
  EPGEventMap got;
  // Empty means no failure was reported; any status, even 0, counts as one.
  std::optional<int> failed;
};

TEST_F(ProvidersFromOperatorTest, TheGuideAndTheRecordingsFillFromTheirRequests) {
  auto& providers = *ProviderMgr::current();
  auto root =
      fill(TreeNode::create(nullptr, nlohmann::json{{"type", "collection"}, {"id", 2}, {"name", "services_list"}}));
  auto channels = std::make_shared<Channels>();
  providers.channelList().addListener(channels);
  providers.channelList().setActiveListener(channels.get());
  providers.channelList().refresh();
  run("wait 0.3");
  ASSERT_GE(channels->added.size(), 3u);

  // The size assertion above keeps `begin() + 3` within the vector.
  const std::vector<SharedRecord> three(channels->added.begin(), channels->added.begin() + 3);
  const Time::Now now = [] { return kJourneyNow; };
  // Four hours around the journey's fixed time, from one hour before it to three after, with a
  // clock that stands still at that time.
  EPGDataRequest request(three, kJourneyNow - 3600, kJourneyNow + 3 * 3600, now);
  auto programmes = std::make_shared<Programmes>();
  request.setListener(programmes);
  Lifetime owner;
  request.start(owner);
  run("wait 0.3");
  // Checked first, so that a refused request is reported as such and not as a missing channel.
  ASSERT_FALSE(programmes->failed);
  ASSERT_EQ(programmes->got.size(), 3u);
  for (const auto& [channel, events] : programmes->got) EXPECT_FALSE(events.empty()) << channel.str();

  auto recorder = providers.getDataProviderForType(NpvrDataProvider::kRegistryKey);
  ASSERT_TRUE(recorder);
  auto npvr = childOf(root, "NPVR");
  ASSERT_TRUE(npvr);
  fill(npvr);
  EXPECT_FALSE(npvr->children.empty()) << "the demo subscriber has recordings and folders";
}

}  // namespace
}  // namespace ostrel::test
