#include "data/providers/DevicesProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ProviderFixture.h"

namespace ostrel {
namespace {

using nlohmann::json;

class DevicesListener : public DevicesInterface {
public:
  void devicesChanged(const std::vector<Device>& devices) override { received.push_back(devices); }
  std::vector<std::vector<Device>> received;
};

class DevicesProviderTest : public ProviderFixture {
protected:
  DevicesProviderTest() { devices.addListener(listener); }

  DevicesProvider& devices = providers.devices();
  std::shared_ptr<DevicesListener> listener = std::make_shared<DevicesListener>();
};

TEST_F(DevicesProviderTest, DevicesComeWithTheirModel) {
  devices.refresh();
  EXPECT_EQ(http.pending.back().request.url, "http://mw.test/api/devices?session_id=s1");
  http.replyLast(json{{"devices",
                       {{{"conax_device_id", "A1"},
                         {"serial_number", "SN1"},
                         {"_embedded", {{"device_models", {{{"name", "STB"}}, {{"name", "other"}}}}}}},
                        {{"conax_device_id", 17}, {"_embedded", {{"device_models", json::array()}}}},
                        "junk"}}});
  ASSERT_EQ(listener->received.size(), 1U);
  const auto& list = listener->received[0];
  ASSERT_EQ(list.size(), 2U);
  EXPECT_EQ(list[0].id, Id("A1"));
  EXPECT_EQ(list[0].name, "SN1");
  EXPECT_EQ(list[0].model, "STB");
  EXPECT_EQ(list[1].id, Id(17));
  EXPECT_FALSE(list[1].model);

  clock.seconds += 300;
  devices.refresh();
  EXPECT_EQ(listener->received.size(), 2U);
  EXPECT_EQ(http.pending.size(), 1U);
}

TEST_F(DevicesProviderTest, RepliesWithoutAListAreDroppedAndAskedAgain) {
  for (const auto* body : {"{}", R"({"devices":{}})", "not json", R"({"error":{"code":1}})"}) {
    devices.refresh();
    http.replyLast(200, body);
  }
  EXPECT_TRUE(listener->received.empty());
  EXPECT_EQ(http.pending.size(), 4U);
}

TEST_F(DevicesProviderTest, TheAddressFollowsTheServerChosenLater) {
  preferences.serverUrl = "http://other.test/api";
  devices.refresh();
  EXPECT_EQ(http.pending.back().request.url, "http://other.test/api/devices?session_id=s1");
}

TEST_F(DevicesProviderTest, RemovingTheActiveListenerLeavesNoneAndARestartForgetsEverything) {
  devices.refresh();
  http.replyLast(json{{"devices", {{{"conax_device_id", "A1"}}}}});
  devices.removeListener(listener.get());
  devices.setActiveListener(listener.get());  // no longer registered
  devices.refresh();
  EXPECT_EQ(listener->received.size(), 1U);

  devices.addListener(listener);
  providers.clearAll();
  EXPECT_FALSE(devices.devices());
  devices.refresh();
  EXPECT_EQ(http.pending.size(), 2U);
  http.replyLast(json{{"devices", json::array()}});
  EXPECT_EQ(listener->received.size(), 1U);  // the next user's screens register anew
}

// The list is the subscriber's: a sign-in after it starts from the middleware again, whether the list
// was held or still on its way (that reply reaches nobody, so it must not hold the next one back).
TEST_F(DevicesProviderTest, ANewSessionNeitherGetsTheLastListNorWaitsForItsReply) {
  devices.refresh();
  http.replyLast(json{{"devices", {{{"conax_device_id", "A1"}}}}});
  AppController::beginSession();
  devices.refresh();
  ASSERT_EQ(http.pending.size(), 2U) << "a new session downloads anew";
  EXPECT_EQ(listener->received.size(), 1U);

  AppController::beginSession();
  devices.refresh();
  ASSERT_EQ(http.pending.size(), 3U) << "the ended session's request does not count as on its way";
  http.reply(1, json{{"devices", {{{"conax_device_id", "A1"}}}}});
  EXPECT_EQ(listener->received.size(), 1U) << "the ended session's reply reaches nobody";
  http.replyLast(json{{"devices", {{{"conax_device_id", "B2"}}}}});
  ASSERT_EQ(listener->received.size(), 2U);
  EXPECT_EQ(listener->received.back()[0].id, Id("B2"));
  devices.refresh();
  EXPECT_EQ(listener->received.size(), 3U) << "and that list answers this session's refreshes";
  EXPECT_EQ(http.pending.size(), 3U);
}

// Freeing a device changes the list: it is fetched again, for the listeners that were there.
TEST_F(DevicesProviderTest, AForgottenListIsFetchedAgainForTheSameListeners) {
  devices.refresh();
  http.replyLast(json{{"devices", json::array()}});
  devices.forgetList();
  EXPECT_FALSE(devices.devices());
  devices.refresh();
  ASSERT_EQ(http.pending.size(), 2U);
  http.replyLast(json{{"devices", json::array()}});
  EXPECT_EQ(listener->received.size(), 2U);
}

// A device freed while a list was on its way: that list still holds it. A fresh one is asked for,
// and the older reply, whenever it lands, is neither kept nor handed on.
TEST_F(DevicesProviderTest, AListOnItsWayWhenTheListIsForgottenIsNotKept) {
  devices.refresh();
  ASSERT_EQ(http.pending.size(), 1U);
  devices.forgetList();
  devices.refresh();
  ASSERT_EQ(http.pending.size(), 2U) << "the list after the change is asked for";
  http.reply(1, json{{"devices", {{{"conax_device_id", "B2"}}}}});
  http.reply(0, json{{"devices", {{{"conax_device_id", "A1"}}, {{"conax_device_id", "B2"}}}}});
  ASSERT_EQ(listener->received.size(), 1U) << "the forgotten list was handed on";
  EXPECT_EQ(listener->received.back().size(), 1U);
  ASSERT_TRUE(devices.devices());
  EXPECT_EQ(devices.devices()->size(), 1U) << "the forgotten list is kept";
  devices.refresh();
  EXPECT_EQ(http.pending.size(), 2U) << "the fresh list answers refreshes";
}

}  // namespace
}  // namespace ostrel
