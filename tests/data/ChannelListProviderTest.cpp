/*
 * Drives the channel list provider against a fake middleware and a clock the test sets. A refresh
 * queues a request in `http.pending`, the test answers it, and the provider compares the reply
 * with the list the active listener holds, telling it the differences and then "stopped". The
 * listener's log keeps the order of those calls, so the tests check sequence as well as content.
 * Moving the clock past the list's lifetime is what makes a second refresh ask again.
 */
#include "data/providers/ChannelListProvider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/ProviderFixture.h"

namespace ostrel {
namespace {

using nlohmann::json;

// Keeps its list as the provider expects and logs each call as "added 7", "lost 7", "stopped".
class ChannelListener : public ChannelListListenerInterface {
public:
  void channelAdded(const SharedRecord& channel) override {
    held.push_back(channel);
    log.push_back("added " + idOf(channel));
  }
  void channelModified(const SharedRecord& channel) override {
    // A modified channel arrives as a new record object, so the old one is found by id and
    // replaced in place, which keeps the order of `held`.
    for (auto& record : held) {
      if (Record(*record).id("id") == Record(*channel).id("id")) record = channel;
    }
    log.push_back("modified " + idOf(channel));
  }
  void channelLost(const SharedRecord& channel) override {
    // Compares pointers, not contents: the entry goes only if the provider hands back the very
    // record held here.
    std::erase(held, channel);
    log.push_back("lost " + idOf(channel));
  }
  void channelStopped() override { log.push_back("stopped"); }
  [[nodiscard]] const std::vector<SharedRecord>& channels() const override { return held; }

  static std::string idOf(const SharedRecord& channel) { return Record(*channel).id("id")->str(); }

  std::vector<SharedRecord> held;
  std::vector<std::string> log;
};

json channels(const std::vector<std::pair<int, int>>& idAndLcn, const std::string& name = "C") {
  auto items = json::array();
  for (const auto& [id, lcn] : idAndLcn) {
    items.push_back({{"_type", "services::channel::product"}, {"id", id}, {"lcn", lcn}, {"name", name}});
  }
  return {{"_embedded", {{"items", items}}}};
}

class ChannelListProviderTest : public ProviderFixture {
protected:
  ChannelListProviderTest() {
    // The TV service stands second, so the 4 in the request path shows that the choice goes by
    // type and not by position.
    provider.setService(json::array({{{"id", 9}, {"service_type", "VOD"}}, {{"id", 4}, {"service_type", "TV"}}}));
    provider.addListener(listener);
  }

  ChannelListProvider& provider = providers.channelList();
  std::shared_ptr<ChannelListener> listener = std::make_shared<ChannelListener>();
};

TEST_F(ChannelListProviderTest, TellsTheListenerWhatChangedInChannelOrder) {
  provider.refresh();
  EXPECT_EQ(http.lastPath(), "/services/4/items?per_page=500");
  EXPECT_EQ(http.pending.back().request.label, "channels");
  // Sent out of order on purpose: channel numbers 3, 1, 4, 2 belong to ids 7, 5, 8, 6, so sorting
  // by number gives 5, 6, 7, 8.
  http.replyLast(channels({{7, 3}, {5, 1}, {8, 4}, {6, 2}}));
  EXPECT_EQ(listener->log, (std::vector<std::string>{"added 5", "added 6", "added 7", "added 8", "stopped"}));
  EXPECT_EQ(Record(*listener->held[0]).text("type"), "services::channel::product");

  clock.seconds += 301;
  listener->log.clear();
  provider.refresh();
  http.replyLast(channels({{5, 1}, {6, 2}, {7, 3}, {8, 4}}, "renamed"));
  EXPECT_EQ(listener->log,
            (std::vector<std::string>{"modified 5", "modified 6", "modified 7", "modified 8", "stopped"}));

  clock.seconds += 301;
  listener->log.clear();
  provider.refresh();
  // A reply without items counts as an empty list, not as a failure. The losses then run from the
  // last channel to the first.
  http.replyLast(json::object());
  EXPECT_EQ(listener->log, (std::vector<std::string>{"lost 8", "lost 7", "lost 6", "lost 5", "stopped"}));
  EXPECT_TRUE(listener->held.empty());
}

TEST_F(ChannelListProviderTest, TheListIsKeptForFiveMinutes) {
  provider.refresh();
  provider.refresh();  // one request on its way is enough
  ASSERT_EQ(http.pending.size(), 1U);
  http.replyLast(channels({{1, 1}}));
  // A pseudo-entry the provider never has is reported lost at every dispatch.
  listener->held.insert(listener->held.begin(), makeRecord({{"id", 0}, {"name", "(all)"}}));
  listener->log.clear();

  clock.seconds += 300;
  provider.refresh();
  // Answered requests stay in `pending`, so its size counts all requests sent so far. At exactly
  // 300 s the kept list still serves; one second later it does not.
  EXPECT_EQ(http.pending.size(), 1U);
  EXPECT_EQ(listener->log, (std::vector<std::string>{"lost 0", "stopped"}));

  clock.seconds += 1;
  provider.refresh();
  EXPECT_EQ(http.pending.size(), 2U);
}

TEST_F(ChannelListProviderTest, OnlyTheActiveListenerHears) {
  auto other = std::make_shared<ChannelListener>();
  provider.addListener(other);
  EXPECT_TRUE(other->isActive);
  EXPECT_FALSE(listener->isActive);

  const ChannelListener stranger;
  // An unregistered listener clears both flags, yet `other` is still the one told about the next
  // list.
  provider.setActiveListener(&stranger);
  EXPECT_FALSE(other->isActive);
  EXPECT_FALSE(listener->isActive);

  provider.refresh();
  http.replyLast(channels({{1, 1}}));
  EXPECT_TRUE(listener->log.empty());
  EXPECT_EQ(other->log.size(), 2U);

  provider.setActiveListener(listener.get());
  provider.removeListener(listener.get());
  provider.refresh();  // the active listener stays active
  EXPECT_EQ(listener->log.size(), 2U);
}

TEST_F(ChannelListProviderTest, ServicesWithoutTvKeepTheSourceAndFailuresDispatchNothing) {
  provider.setService(json::array({{{"id", 3}, {"service_type", "VOD"}}, 5, nullptr}));
  provider.setService(json::object());
  EXPECT_EQ(provider.serviceId(), Id(4));

  // Each round needs a new request, because the fake refuses to answer one twice. So a failed
  // reply must not count as a list that is held or still on its way. In the last body neither 1
  // nor null is a channel record, which leaves an empty list.
  for (const auto& [status, body] : std::vector<std::pair<int, std::string>>{
           {500, ""}, {200, "not json"}, {200, R"({"error":{}})"}, {200, R"({"_embedded":{"items":[1,null]}})"}}) {
    provider.refresh();
    http.replyLast(status, body);
  }
  EXPECT_EQ(listener->log, (std::vector<std::string>{"stopped"}));  // only the last, an empty list
  EXPECT_EQ(bus->popUps.size(), 1U);
}

TEST_F(ChannelListProviderTest, WithNoTvServiceTheEmptyListStillEnds) {
  provider.clear();
  provider.addListener(listener);
  provider.refresh();
  EXPECT_TRUE(http.pending.empty());
  EXPECT_EQ(listener->log, (std::vector<std::string>{"stopped"}));
}

TEST_F(ChannelListProviderTest, ARestartForgetsListenersChannelsAndSource) {
  provider.refresh();
  http.replyLast(channels({{1, 1}}));
  // The provider object survives the restart and is emptied in place, so the fixture's reference
  // stays usable.
  providers.clearAll();
  EXPECT_TRUE(provider.channels().empty());
  EXPECT_FALSE(provider.serviceId());
  EXPECT_FALSE(provider.hasListener(listener.get()));
}

}  // namespace
}  // namespace ostrel
