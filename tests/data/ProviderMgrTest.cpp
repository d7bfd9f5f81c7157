/*
 * Checks ProviderMgr as the place where providers are found by kind and emptied together. The
 * restart test fills the providers first, changes the menu file, restarts through AppController
 * and then looks for anything left from before, including a reply that comes in late.
 */
#include "data/providers/ProviderMgr.h"

#include <gtest/gtest.h>

#include "data/ProviderFixture.h"

namespace ostrel {
namespace {

using nlohmann::json;

class Recorder : public DevicesInterface {
public:
  void devicesChanged(const std::vector<Device>& devices) override { count = devices.size(); }
  std::size_t count = 0;
};

class ProviderMgrTest : public ProviderFixture {
protected:
  ProviderMgrTest() {
    // Links the restart to the manager: restartApp empties the providers through this hook, and
    // without it they would keep the last session's state.
    app.setHooks({{}, [this] { providers.clearAll(); }, {}});
  }
};

TEST_F(ProviderMgrTest, TheClientsProvidersStandUnderTheirKinds) {
  EXPECT_EQ(providers.getDataProviderForType("collection"), &providers.servicesList());
  EXPECT_EQ(providers.getDataProviderForType("service"), &providers.service());
  EXPECT_EQ(providers.getDataProviderForType("channel"), &providers.channelList());
  for (const auto* kind : {"services::vod::category", "services::catchup_event::category",
                           "services::internet_radio::category", "search"}) {
    EXPECT_EQ(providers.getDataProviderForType(kind), &providers.category()) << kind;
  }
  // A category kind without a provider gives null; there is no fallback to the general category
  // provider.
  EXPECT_EQ(providers.getDataProviderForType("services::tv::category"), nullptr);

  DataProviderBase outside;
  providers.registerDataProvider(outside, "NPVR");
  // The provider is a local object and the manager outlives it, so it has to be taken out before
  // the test ends.
  providers.unregisterDataProvider(outside);
  EXPECT_EQ(providers.getDataProviderForType("NPVR"), nullptr);
}

// The next user starts from nothing: no devices, no pages thought to be on their way, the menu file
// as it stands now.
TEST_F(ProviderMgrTest, ARestartEmptiesEveryProviderAndReadsTheMenuAgain) {
  auto devices = std::make_shared<Recorder>();
  providers.devices().addListener(devices);
  providers.devices().refresh();
  http.replyLast(json{{"devices", {{{"conax_device_id", "A1"}}}}});
  auto node = TreeNode::create(nullptr, json{{"type", "service"}, {"id", 1}});
  node->setCursor(1, 10);
  // The page request was sent last, so its index is asked - 1.
  const auto asked = http.pending.size();
  package.files["xmbServices.json"] = R"({"items":[{"name":"new","position":0}]})";

  AppController::restartApp();

  EXPECT_FALSE(providers.devices().devices());
  ASSERT_EQ(providers.servicesList().predefinedNodes().size(), 1U);
  EXPECT_EQ(providers.servicesList().predefinedNodes()[0]["name"], "new");
  http.reply(asked - 1, 200, R"({"_total_entries":1,"_embedded":{"items":[{"id":1}]}})");
  EXPECT_FALSE(node->totalResults);  // the last session's reply
  node->setCursor(1, 10);
  // One more request shows that page 1 no longer counts as being on its way.
  EXPECT_EQ(http.pending.size(), asked + 1);
}

}  // namespace
}  // namespace ostrel
