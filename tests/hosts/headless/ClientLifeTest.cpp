/*
 * Checks that a Client takes its state with it when it is destroyed. Two clients live one after
 * the other on the same host: the first is given a listener, a session id and a widget, and the
 * second must then start with the same counts the first had when new.
 */
#include <gtest/gtest.h>

#include "app/AppController.h"
#include "client/Client.h"
#include "data/providers/ProviderMgr.h"
#include "engine/Texture.h"
#include "hosts/headless/HeadlessHost.h"
#include "ui/LayoutLoader.h"
#include "ui/Widget.h"
#include "ui/input/InputMgr.h"

namespace ostrel::host {
namespace {

HeadlessOptions options() {
  HeadlessOptions out;
  out.packageDir = OSTREL_PACKAGE_DIR;
  out.server = "http://127.0.0.1:9/json/api";
  out.now = 1700000000;
  return out;
}

class Stray : public EventListener {};

TEST(ClientLife, TwoClientsOneAfterTheOtherShareNothing) {
  HeadlessHost host(options());
  const auto widgetsBefore = Widget::liveCount();
  const auto textureBytesBefore = Texture::liveBytes();
  ClientStats firstStats;
  std::size_t freshListeners = 0;
  std::size_t freshControllers = 0;
  {
    Client first(host.host());
    // What a new client registers by itself: the first screens' controllers and their listeners.
    freshListeners = AppController::get().bus().size();
    // Read before the test registers its own listener, so that both numbers describe an untouched
    // client.
    freshControllers = AppController::get().controllers().size();
    auto stray = std::make_shared<Stray>();
    // Neither this listener nor the session id is removed by hand; the end of the client has to do
    // it.
    AppController::addEventListener(EventKey::Back, stray);
    AppController::preferences().sessionId = "first-session";
    ASSERT_TRUE(LayoutLoader::current()->loadFromJsonString(R"({"klass":"Widget"})"));
    first.advanceTo(1);
    firstStats = first.stats();
  }
  EXPECT_EQ(AppController::current(), nullptr);
  EXPECT_EQ(InputMgr::current(), nullptr);
  EXPECT_EQ(ProviderMgr::current(), nullptr);
  // Compared with the counts from before the first client, not with zero.
  EXPECT_EQ(Widget::liveCount(), widgetsBefore);
  EXPECT_EQ(Texture::liveBytes(), textureBytesBefore);

  Client second(host.host());
  EXPECT_EQ(AppController::get().bus().size(), freshListeners);
  EXPECT_EQ(AppController::get().controllers().size(), freshControllers);
  EXPECT_FALSE(AppController::preferences().sessionId);
  // Brings the second client to the same time as the first, so that their stats can be compared.
  second.advanceTo(1);
  const auto secondStats = second.stats();
  EXPECT_EQ(secondStats.widgets, firstStats.widgets);
  EXPECT_EQ(secondStats.textureBytes, firstStats.textureBytes);
}

}  // namespace
}  // namespace ostrel::host
