// The recording and folder side bars on a live application object, with small layouts of their own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/recordings/NpvrController.h"
#include "widgets/AppWidgetFixture.h"
#include "widgets/CheckBox.h"
#include "widgets/carousels/VerticalCarousel.h"

namespace ostrel::test {
namespace {

// Opens the controller's side bars in a real widget tree and reads them back through their labels.
// There is no recordings provider, so the checks rest on the open levels, the requests sent and
// the calls made to the menu.
class NpvrSideBarsTest : public AppWidgetFixture {
protected:
  NpvrSideBarsTest() {
    // paths() cuts exactly this address off each request, so the two must change together.
    preferences.serverUrl = "http://mw.test/api";
    // The layouts are registered before the controller starts, under the names its bars and
    // entries are loaded by. They hold only the sizes and the exposed sideBar that the tests need.
    layout("SideBarWrapper", R"({"klass":"SideBarWrapper","layout":{"width":"100%","height":"100%"},
      "children":[{"klass":"SideBar","exposeAs":"sideBar","layout":{"width":300,"height":600,"alignX":"right"}}]})");
    layout("ButtonsSet", R"({"klass":"ButtonsSet","layout":{"width":"100%","height":"100%"}})");
    layout("Widget/SideBarSeparator", R"({"klass":"Widget","layout":{"width":1,"height":"100%"}})");
    layout("Button/SideBarButton", R"({"klass":"Button","layout":{"width":"90%","height":40}})");
    layout("Button/SideBarFormButton", R"({"klass":"Button","layout":{"width":"90%","height":60}})");
    layout("TwoLineButton", R"({"klass":"TwoLineButton","layout":{"width":"90%","height":60}})");
    layout("CheckBox/NpvrCheckbox", R"({"klass":"CheckBox","layout":{"width":"90%","height":40}})");
    controller->initialize();
  }

  static TreeNodePtr node(nlohmann::json metadata) { return TreeNode::create(nullptr, std::move(metadata)); }

  // The labels of the current level of the open side bar.
  std::vector<std::string> labels() {
    // Only the deepest level is read, in the order its entries are shown. Children that are
    // neither buttons nor check boxes are left out, and a closed bar gives an empty list.
    std::vector<std::string> out;
    const auto bar = controller->sideBar();
    if (!bar) return out;
    for (const auto& item : bar->sideBar()->levels().back()->children()) {
      if (const auto button = std::dynamic_pointer_cast<Button>(item)) out.push_back(button->labelText());
      if (const auto box = std::dynamic_pointer_cast<CheckBox>(item)) out.push_back(box->label()->text());
    }
    return out;
  }
  // The bar must be open, as it is used here without a check. The first button with the label
  // wins; a missing label fails the test and gives null, and so does a button of another type than
  // T, but without a failure.
  template <class T = Button>
  std::shared_ptr<T> entry(const std::string& label) {
    for (const auto& item : controller->sideBar()->sideBar()->levels().back()->children()) {
      const auto button = std::dynamic_pointer_cast<Button>(item);
      if (button && button->labelText() == label) return std::dynamic_pointer_cast<T>(button);
    }
    ADD_FAILURE() << "no entry " << label;
    return nullptr;
  }
  // The local pointer keeps the button alive while its callback runs, even when that callback
  // closes the bar the button sits in.
  void press(const std::string& label) {
    if (const auto button = entry(label); button && button->onClickCallback) button->onClickCallback(*button);
  }
  [[nodiscard]] std::size_t levels() const { return controller->sideBar() ? controller->sideBar()->levelsCount() : 0; }
  std::vector<std::string> paths() {
    std::vector<std::string> out;
    for (; seen < http.pending.size(); ++seen) {
      // With the base cut off, "/npvr_recordings/get_folders?session_id=x" ends one character
      // before session_id, which drops the ? or & as well. The session must therefore be the last
      // parameter, or those after it would be lost from the comparison.
      auto url = http.pending[seen].request.url.substr(std::string("http://mw.test/api").size());
      out.push_back(url.substr(0, url.rfind("session_id=") - 1));
    }
    return out;
  }
  // Answers the oldest request still waiting whose address contains the given part. A request that
  // was answered has no callback left and is passed over, so repeated calls work through equal
  // requests in order.
  void answer(const std::string& part, int status, const std::string& body) {
    for (auto& held : http.pending) {
      if (!held.done || held.request.url.find(part) == std::string::npos) continue;
      // The callback is taken out before it runs, because it may send new requests; these are
      // added to the same list, which can move its elements and leave the reference dangling. For
      // the same reason the loop is left right after the call.
      auto done = std::move(held.done);
      // A moved-from callback is not sure to be empty, so it is cleared by hand to mark the
      // request as answered.
      held.done = nullptr;
      done({status, body});
      return;
    }
    ADD_FAILURE() << "no request " << part;
  }

  // The lists the controller asked the menu to leave, in order. Declared before the controller, so
  // it outlives the member whose callback writes to it.
  std::vector<std::shared_ptr<CarouselBase>> left;
  std::shared_ptr<NpvrController> controller = std::make_shared<NpvrController>(
      nullptr, NpvrController::Menu{[this](const std::shared_ptr<CarouselBase>& level) { left.push_back(level); }},
      [] { return 0.0; });
  std::size_t seen = 0;
};

// Only a completed recording can be played, and a failed one can only be deleted. Each round opens
// a new bar while the last is still open, so the labels also show that the new bar has taken its
// place.
TEST_F(NpvrSideBarsTest, ARecordingOffersWhatItsStateAllows) {
  struct Case {
    const char* state;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"completed", {"playRecording", "delete", "npvrUpdate"}},
      {"scheduled", {"delete", "npvrUpdate"}},
      {"ongoing", {"delete", "npvrUpdate"}},
      {"failed", {"delete"}},
  };
  for (const auto& c : cases) {
    controller->showRecordingSideBar(node({{"id", 4}, {"npvr_state", c.state}}), nullptr);
    EXPECT_EQ(labels(), c.labels) << c.state;
  }
}

TEST_F(NpvrSideBarsTest, AFolderOffersWhatItsTypeAllows) {
  struct Case {
    const char* what;
    nlohmann::json folder;
    std::vector<std::string> labels;
  };
  // These two entries do not depend on the folder, so they are offered even for the quota and for
  // an entry that only shows a state. Those two have no npvr_folder_type and get nothing more.
  const std::vector<std::string> always{"npvrScheduleKeywordRecording", "npvrCreateNewDir"};
  // Works on a copy, so that one case's additions do not reach the next. The shared entries come
  // first, and the comparison below checks that order too.
  const auto with = [&](std::vector<std::string> more) {
    auto all = always;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const Case cases[] = {
      {"the quota", {{"id", -1}, {"type", "npvr::folder"}, {"state", "quota"}}, always},
      {"a state", {{"type", "npvr::folder"}, {"state", "completed"}}, always},
      {"a plain folder",
       {{"id", 3}, {"type", "npvr::folder"}, {"npvr_folder_type", "normal"}},
       with({"npvrRenameDirectory", "npvrRemoveDirectory"})},
      {"a series", {{"id", 4}, {"type", "npvr::folder"}, {"npvr_folder_type", "series"}}, with({"npvrStopSeries"})},
      {"a keyword", {{"id", 5}, {"type", "npvr::folder"}, {"npvr_folder_type", "keyword"}}, with({"npvrStopKeyword"})},
  };
  for (const auto& c : cases) {
    controller->showOptions(node(c.folder));
    EXPECT_EQ(labels(), c.labels) << c.what;
  }
  // Stopping a series asks to stop the folder's own schedule.
  controller->showOptions(node({{"id", 4},
                                {"type", "npvr::folder"},
                                {"npvr_folder_type", "series"},
                                {"embedded", {{"npvr_schedule", {{"id", 31}}}}}}));
  // Uses up earlier requests, so that the next look holds only what the press sends. The id
  // expected there is the schedule's 31 and not the folder's 4.
  paths();
  press("npvrStopSeries");
  EXPECT_EQ(paths(), std::vector<std::string>{"/npvr_recordings/delete_schedule?npvr_schedule_id=31"});
  EXPECT_FALSE(controller->sideBar()) << "the bar closed";
}

TEST_F(NpvrSideBarsTest, AMoveOpensOneLevelAndItsReplyClosesOnlyItsOwnBar) {
  // Plays the list the recording was opened from; the controller gets it with the bar and has to
  // hand this same one to the menu later.
  const auto list = make<VerticalCarousel>({{"width", 300}, {"height", 600}});
  controller->showRecordingSideBar(node({{"id", 4}, {"npvr_state", "completed"}}), list);
  const auto move = entry("npvrUpdate");
  ASSERT_TRUE(move);
  // Both taps come before the folders have arrived. The second must add neither a level nor a
  // request, hence two levels and a single get_folders.
  move->onClickCallback(*move);
  move->onClickCallback(*move);
  EXPECT_EQ(levels(), 2u) << "one folder level however often it is tapped";
  EXPECT_EQ(paths(), std::vector<std::string>{"/npvr_recordings/get_folders"});
  // Only normal folders can take a recording, so the series folder 9 is left out. The entry for no
  // folder leads the list and is not part of the reply.
  answer("get_folders", 200, R"({"npvr_folders": [
      {"id": 8, "name": "Kept", "npvr_folder_type": "normal"},
      {"id": 9, "name": "Soap", "npvr_folder_type": "series"},
      {"id": 10, "name": "Films & more", "npvr_folder_type": "normal"}]})");
  EXPECT_EQ(labels(), (std::vector<std::string>{"npvrFolderNone", "Kept", "Films & more"}));

  // The entry is found by its label, but the request carries the folder's id, 10, together with
  // the recording's, 4.
  press("Films & more");
  EXPECT_EQ(paths(), std::vector<std::string>{"/npvr_recordings/update_recording?npvr_recording_id=4&folder_id=10"});
  // Before the reply the user opens another bar; the reply leaves that one open.
  const auto first = controller->sideBar();
  controller->showOptions(node({{"type", "npvr::folder"}, {"state", "completed"}}));
  const auto second = controller->sideBar();
  ASSERT_NE(first, second);
  // This reply belongs to the bar that has since been replaced. A handler that closed whichever
  // bar is open would shut the second one under the user's hand.
  answer("update_recording", 200, "{}");
  EXPECT_EQ(controller->sideBar(), second);
  EXPECT_TRUE(second->visible());
  // The menu is still told to leave the list, and only once, although the bar that started the
  // move is gone.
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left.front(), list) << "the menu is asked to leave the recording's own list";
}

TEST_F(NpvrSideBarsTest, TheKeywordFormAndItsChannelListOpenOnceAndAChannelIsChosenLikeARadioButton) {
  // One real channel next to (all), so that the form has a default to show.
  controller->channelAdded(makeRecord(nlohmann::json{{"id", 11}, {"name", "One"}}));
  controller->showOptions(node({{"type", "npvr::folder"}, {"state", "completed"}}));
  press("npvrScheduleKeywordRecording");
  // Keeps the form's level at hand, since levels().back() will mean the channel list once that
  // opens.
  const auto form = controller->sideBar()->sideBar()->levels().back();
  ASSERT_EQ(levels(), 2u);
  EXPECT_EQ(labels(), (std::vector<std::string>{"", "", "npvrButtonSave"}));

  // Saving without a keyword sends nothing and keeps the bar.
  paths();
  // The form has no keyword yet, so saving is refused without a request and the user can go on
  // typing in the open bar.
  press("npvrButtonSave");
  EXPECT_TRUE(paths().empty());
  ASSERT_TRUE(controller->sideBar());

  std::shared_ptr<TwoLineButton> channel;
  for (const auto& item : form->children()) {
    // Takes the first two-line button and keeps it, whatever follows. Its hint, checked below,
    // shows that it is the channel button.
    if (const auto button = std::dynamic_pointer_cast<TwoLineButton>(item); button && !channel) channel = button;
  }
  ASSERT_TRUE(channel);
  EXPECT_EQ(channel->hintText(), "One") << "the first real channel";
  // Opened twice on purpose: the list is the third level, and a second call must not stack a
  // fourth.
  controller->showChannelList(channel);
  controller->showChannelList(channel);
  EXPECT_EQ(levels(), 3u);
  EXPECT_EQ(labels(), (std::vector<std::string>{"(all)", "One"}));

  std::shared_ptr<CheckBox> all;
  for (const auto& item : controller->sideBar()->sideBar()->levels().back()->children()) {
    if (const auto box = std::dynamic_pointer_cast<CheckBox>(item); box && box->label()->text() == "(all)") all = box;
  }
  ASSERT_TRUE(all && all->check);
  // Choosing closes the level that holds this box; the local pointer keeps the box alive until the
  // call is over.
  all->check(*all);
  EXPECT_EQ(levels(), 2u) << "choosing closes the list";
  // Choosing (all) is stored as channel 0, which differs from having no channel at all. The chosen
  // name goes to the button's label, whereas the default was only its hint.
  EXPECT_EQ(controller->keywordRequest().channelId, Id(0));
  EXPECT_EQ(channel->labelText(), "(all)");
}

}  // namespace
}  // namespace ostrel::test
