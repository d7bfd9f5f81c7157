#include "app/SessionEnd.h"

#include <gtest/gtest.h>

#include "app/AppFixture.h"

namespace ostrel {
namespace {

class PopUpProbe : public EventListener, public DisplayPopUpEvent::Handler {
public:
  bool onDisplayPopUp(const PopUpDescription& description) override {
    seen.push_back(description);
    return true;
  }
  std::vector<PopUpDescription> seen;
};

class SessionEndTest : public test::AppFixture {
protected:
  SessionEndTest() { AppController::addEventListener(EventKey::DisplayPopup, probe); }
  std::shared_ptr<PopUpProbe> probe = std::make_shared<PopUpProbe>();
};

TEST_F(SessionEndTest, YesForgetsTheStoredSessionAndRestartsNoOnlyHides) {
  int restarts = 0;
  app.setHooks({.startScreens = [&](const std::function<void()>&) { ++restarts; }});
  AppController::setUser("ann");
  AppController::setStoredSession("s-1");

  AppController::onEvent<LogoutEvent>({});
  ASSERT_EQ(probe->seen.size(), 1u);
  const auto question = probe->seen[0];
  EXPECT_EQ(question.popUpType, "Confirm");
  EXPECT_EQ(question.buttonsLayout, TWO_COLUMN);
  ASSERT_EQ(question.buttonsList.size(), 2u);
  question.buttonsList[0].onClickCallback();  // "no"
  EXPECT_EQ(restarts, 0);
  EXPECT_EQ(AppController::getStoredSession(), "s-1");

  question.buttonsList[1].onClickCallback();  // "yes"
  EXPECT_EQ(restarts, 1);
  const auto stored = nlohmann::json::parse(host.stored);
  EXPECT_FALSE(stored.contains("storedSession"));
  EXPECT_TRUE(stored.contains("ann")) << "the user's entry stays";
  EXPECT_FALSE(stored["ann"].contains("storedSession"));
}

TEST_F(SessionEndTest, MarginsShowZeroUntilTheCustomerInformationArrives) {
  AppController::onEvent<NpvrShowMarginsEvent>({});
  ASSERT_EQ(probe->seen.size(), 1u);
  EXPECT_EQ(probe->seen[0].popUpMsg, "startMargin: 0\nendMargin: 0\n\nnpvrMarginsChangeInfo");
  EXPECT_EQ(SessionEnd::marginsMessage({{"start_margin", 5}, {"end_margin", 2.5}}),
            "startMargin: 5\nendMargin: 2.5\n\nnpvrMarginsChangeInfo");
}

}  // namespace
}  // namespace ostrel
