// A services list that fails leaves the menu empty behind an error pop-up; closing that pop-up
// asks for the services again, on a real pop-up host.

#include <gtest/gtest.h>

#include <memory>

#include "app/LoadingOverlay.h"
#include "app/ScreenFixture.h"
#include "data/DataFixture.h"
#include "data/TreeNode.h"
#include "data/providers/ProviderMgr.h"
#include "ui/RenderMgr.h"

namespace ostrel {
namespace {

class ServicesRetryTest : public test::UiFixture {
protected:
  ServicesRetryTest() : UiFixture(1280, 800) {
    preferences.serverUrl = "http://mw.test/api";
    preferences.sessionId = "s1";
    RenderMgr::setCurrent(&renderMgr);
    LayoutLoader::setCurrent(&loader);
    AppController::setCurrent(&app);
    ProviderMgr::setCurrent(&providers);
    loader.registerClass<test::NotePopUp>("PopUpWindow");
    loader.registerClass<LoadingOverlay>("LoadingOverlay");
    package.files["layouts/tablet/PopUpWindow.json"] = R"({"klass":"PopUpWindow","layout":{}})";
  }
  ~ServicesRetryTest() override {
    ProviderMgr::setCurrent(nullptr);
    AppController::setCurrent(nullptr);
    LayoutLoader::setCurrent(nullptr);
    RenderMgr::setCurrent(nullptr);
  }

  TreeNodePtr askForServices() {
    auto root = TreeNode::create(nullptr, nlohmann::json{{"type", "collection"}, {"id", 2}, {"name", "services_list"}});
    root->setCursor(1, 10);
    return root;
  }

  static nlohmann::json oneService() {
    return {{"_type", "collection"},
            {"_name", "services"},
            {"_total_entries", 1},
            {"_embedded", {{"services", {{{"_type", "service"}, {"id", 7}, {"name", "TV"}, {"service_type", "TV"}}}}}}};
  }

  FakeSettingsHost native;
  FakeHttp http;
  test::MemoryPackage package;
  FakeClock clock;
  Preferences preferences;
  RenderMgr renderMgr{engine, std::make_shared<Layer>(), nullptr};
  LayoutLoader loader{package, "tablet"};
  AppController app{native, http, preferences};
  ProviderMgr providers{package, clock};
};

TEST_F(ServicesRetryTest, ClosingTheErrorAsksForTheServicesAgain) {
  // A reply of 200 that holds no services list leaves the menu as empty as a failed one.
  // And one meant for the login screen, which is not there, as much.
  const std::pair<int, const char*> replies[] = {{0, ""},
                                                 {500, ""},
                                                 {404, ""},
                                                 {200, "not json"},
                                                 {200, "null"},
                                                 {200, R"({"error":{"code":26}})"},
                                                 {409, R"({"error":{"code":1101}})"},
                                                 {409, R"({"error":{"code":302}})"}};
  for (const auto& [status, body] : replies) {
    SCOPED_TRACE(std::to_string(status) + " " + body);
    http.pending.clear();
    const auto root = askForServices();
    ASSERT_EQ(http.pending.size(), 1u);
    http.replyLast(status, body);
    const auto shown = AppController::getActivePopUp();
    ASSERT_TRUE(shown) << "the failure is shown";
    EXPECT_EQ(http.pending.size(), 1u) << "nothing is asked while the error shows";

    shown->cancel();
    ASSERT_EQ(http.pending.size(), 2u);
    EXPECT_EQ(http.path(1), http.path(0));
    http.replyLast(oneService());
    EXPECT_FALSE(root->children.empty());
  }
}

TEST_F(ServicesRetryTest, TheServicesAreAskedAgainWhenTheLastPopUpGoesHoweverItGoes) {
  const auto root = askForServices();
  http.replyLast(500, "");
  ASSERT_TRUE(AppController::getActivePopUp());
  // Another pop-up takes the error's place: nothing is asked while it shows.
  AppController::onDisplayPopUp({});
  ASSERT_TRUE(AppController::getActivePopUp());
  EXPECT_EQ(http.pending.size(), 1u);
  // It goes by a button, which hides it without a cancel.
  AppController::onHidePopUp();
  ASSERT_EQ(http.pending.size(), 2u) << "with nothing left on the screen, the menu asks again";
  http.replyLast(oneService());
  EXPECT_FALSE(root->children.empty());
  AppController::onDisplayPopUp({});
  AppController::onHidePopUp();
  EXPECT_EQ(http.pending.size(), 2u) << "the retry runs once";
}

}  // namespace
}  // namespace ostrel
