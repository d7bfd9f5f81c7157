// Every pop-up as its raiser opens it through the pop-up host of a real application object, every
// side bar and the menu's entries, written with the catalogue's own texts and the longest names the
// demo operator serves, drawn at the five screens.
// Whatever a frame draws of them is read back: no text is cut off, runs over another text or lies
// under an icon; a panel holds all it draws and stays on the screen with room around it. The
// pictures are kept in the build folder for a look.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppController.h"
#include "app/FakeSettingsHost.h"
#include "data/TreeNode.h"
#include "data/http/ErrorHandler.h"
#include "data/providers/NpvrDataProvider.h"
#include "demo/Catalogue.h"
#include "demo/Operator.h"
#include "features/FeatureEvents.h"
#include "features/favorites/FavoritesController.h"
#include "features/favorites/FavoritesEvents.h"
#include "features/favorites/FavoritesFeature.h"
#include "features/login/LoginController.h"
#include "features/login/LoginFeature.h"
#include "features/menu/LowerXmb.h"
#include "features/menu/XmbWindow.h"
#include "features/parental/PCController.h"
#include "features/parental/ParentalFeature.h"
#include "features/playback/PlaybackController.h"
#include "features/playback/PlaybackFeature.h"
#include "features/playback/remote/RemoteFeature.h"
#include "features/recordings/NpvrController.h"
#include "features/recordings/RecordingsFeature.h"
#include "features/vod/VodController.h"
#include "features/vod/VodFeature.h"
#include "helpers/Gettext.h"
#include "hosts/common/LookFixture.h"
#include "platform/Clock.h"
#include "widgets/Button.h"
#include "widgets/CheckBox.h"
#include "widgets/PopUpWindow.h"
#include "widgets/SideBarWrapper.h"
#include "widgets/SidebarCheckboxFactory.h"
#include "widgets/TextContainer.h"
#include "widgets/TwoLineButton.h"
#include "widgets/carousels/CarouselButton.h"
#include "widgets/carousels/CarouselSearchButton.h"
#include "widgets/carousels/TwoLineCarouselButton.h"
#include "widgets/carousels/VerticalCarousel.h"
#include "widgets/containers/ButtonsSet.h"
#include "widgets/containers/ColumnContainer.h"

namespace ostrel::host {
namespace {

using json = nlohmann::json;

// Ink that meets another's by less than this is taken as touching, not covering.
constexpr float kTouching = 1;
// How far the room under a panel's content may differ from the room above it, of the screen's height.
constexpr double kEvenRoom = 0.03;
// The most of the screen's height a panel may take, so that the screen around it still shows.
constexpr double kMostOfTheHeight = 0.9;

// The longest names of each kind that the demo operator serves.
struct OperatorNames {
  std::vector<std::string> channels;
  std::vector<std::string> films;
  std::vector<std::string> categories;
  std::vector<std::string> programmes;
};

std::vector<std::string> longest(std::vector<std::string> names, std::size_t count) {
  std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  names.erase(std::unique(names.begin(), names.end()), names.end());
  if (names.size() > count) names.resize(count);
  return names;
}

const OperatorNames& operatorNames() {
  static const OperatorNames names = [] {
    const demo::Catalogue catalogue(OSTREL_DEMO_DATA_DIR, demo::OperatorOptions().channels, "http://127.0.0.1/media");
    constexpr std::int64_t now = 1798600000;  // a moment inside the guide's days
    std::vector<std::string> channels;
    std::vector<std::string> programmes;
    for (const auto& channel : catalogue.channels()) {
      channels.push_back(channel["name"].get<std::string>());
      for (const auto& programme : catalogue.programmes(channel["id"].get<int>(), now, now + 86400, now))
        programmes.push_back(programme.title);
    }
    std::vector<std::string> films;
    const auto allFilms = catalogue.items(demo::Catalogue::vodService, std::nullopt, std::string(), now);
    for (const auto& film : allFilms.value_or(std::vector<json>{})) films.push_back(film["name"].get<std::string>());
    std::vector<std::string> categories;
    const auto topLevel = catalogue.items(demo::Catalogue::vodService, std::nullopt, std::nullopt, now);
    for (const auto& category : topLevel.value_or(std::vector<json>{}))
      categories.push_back(category["name"].get<std::string>());
    return OperatorNames{longest(channels, 4), longest(films, 3), longest(categories, 3), longest(programmes, 2)};
  }();
  return names;
}

// Icons are the pictures drawn inside controls: marks, badges, symbols and logos.
bool isIcon(std::string_view image) {
  for (const std::string_view kind : {"/checkbox/", "/channels_icons/", "/carousels/icon-", "/services_icons/",
                                      "/epg/record-", "/epg/catchup-", "/controls/"}) {
    if (image.find(kind) != std::string_view::npos) return true;
  }
  return false;
}

// The same rectangle, but for the rounding of whole pixels.
bool same(const Rect& a, const Rect& b) {
  return std::abs(a.x0 - b.x0) < 1.5f && std::abs(a.y0 - b.y0) < 1.5f && std::abs(a.x1 - b.x1) < 1.5f &&
         std::abs(a.y1 - b.y1) < 1.5f;
}

Rect shrunk(Rect r, float by) { return {r.x0 + by, r.y0 + by, r.x1 - by, r.y1 - by}; }

bool inside(const Rect& inner, const Rect& outer) {
  return inner.x0 >= outer.x0 - kTouching && inner.y0 >= outer.y0 - kTouching && inner.x1 <= outer.x1 + kTouching &&
         inner.y1 <= outer.y1 + kTouching;
}

std::string shown(const Rect& r) {
  return "(" + std::to_string(int(r.x0)) + ", " + std::to_string(int(r.y0)) + ")-(" + std::to_string(int(r.x1)) + ", " +
         std::to_string(int(r.y1)) + ")";
}

// What one frame draws of a subject, read back from the draw list: every text with the rectangle
// its lines cover on the screen, and every picture.
struct Drawn {
  struct Text {
    std::string text;
    Rect ink;
    bool overflows = false;
  };
  struct Picture {
    std::string image;
    Rect rect;
  };
  std::vector<Text> texts;
  std::vector<Picture> pictures;
  bool alone = true;  // nothing else on the screen
};

void textBoxesOf(const Widget& widget, std::vector<const TextContainer*>& out) {
  if (const auto* text = dynamic_cast<const TextContainer*>(&widget)) out.push_back(text);
  for (const auto& child : widget.children()) textBoxesOf(*child, out);
}

// Where the lines of `box`, drawn from the box's corner at `at`, put their glyphs.
Rect inkOf(const TextBox& box, Vec2 at) {
  const auto& m = box.font()->metrics();
  Rect ink{1e9f, 1e9f, -1e9f, -1e9f};
  for (const auto& line : box.lines()) {
    ink.x0 = std::min(ink.x0, at.x + line.x);
    ink.x1 = std::max(ink.x1, at.x + line.x + line.width);
    ink.y0 = std::min(ink.y0, at.y + line.baseline - m.ascender);
    ink.y1 = std::max(ink.y1, at.y + line.baseline + m.descender);
  }
  return ink;
}

class WholeTextsLookTest : public LookFixture {
protected:
  void SetUp() override {
    LookFixture::SetUp();
    registerScreens();
  }

  [[nodiscard]] Rect screen() const { return {0, 0, float(GetParam().width), float(GetParam().height)}; }

  // Draws a frame and reads back what it shows of `subject`. A subject drawn `alone` owns every
  // text of the frame.
  Drawn draw(const Widget& subject, const std::string& picture, bool alone = true) {
    const auto ownPicture = [&](const Rect& rect) { return alone || rect.intersects(subject.screenRect()); };
    save(picture);
    DrawList frame;
    engine.buildFrame(frame);
    std::vector<const TextContainer*> boxes;
    textBoxesOf(subject, boxes);
    Drawn drawn;
    drawn.alone = alone;
    for (const auto& item : frame.items) {
      const Rect rect{item.x, item.y, item.x + item.w, item.y + item.h};
      if (!rect.intersects(screen())) continue;
      if (!item.image.empty()) {
        if (ownPicture(rect)) drawn.pictures.push_back({item.image, rect});
        continue;
      }
      if (item.text.empty()) continue;
      const auto box = std::find_if(boxes.begin(), boxes.end(), [&](const TextContainer* b) {
        const Rect at = b->screenRect();
        return b->text() == item.text && std::abs(at.x0 - item.x) < 1.5f && std::abs(at.y0 - item.y) < 1.5f;
      });
      if (box == boxes.end() || !(*box)->textBox()->font()) {
        if (alone) ADD_FAILURE() << "\"" << item.text << "\" is drawn by no text box of the subject";
        continue;
      }
      const auto& textBox = *(*box)->textBox();
      drawn.texts.push_back({item.text, inkOf(textBox, {item.x, item.y}), textBox.overflows()});
    }
    EXPECT_FALSE(drawn.texts.empty()) << picture << " shows no text";
    return drawn;
  }

  enum class Scrolls { No, Down };

  // No text cut off, over another text or under an icon; all it draws within `holder`, which stays
  // on the screen. What scrolls may pass the holder's lower and upper edges.
  void expectWhole(const Drawn& drawn, Rect holder, const std::string& what, Scrolls scrolls = Scrolls::No) {
    SCOPED_TRACE(what);
    EXPECT_TRUE(inside(holder, screen())) << "the panel " << shown(holder) << " leaves the screen";
    if (scrolls == Scrolls::Down) {
      holder.y0 = -1e9f;
      holder.y1 = 1e9f;
    }
    for (const auto& picture : drawn.pictures) {
      // The dim around the panel, and the panel.
      if (picture.image.ends_with("/dim.png") || same(picture.rect, holder)) continue;
      if (!drawn.alone && !isIcon(picture.image)) continue;  // the screen around the subject
      EXPECT_TRUE(inside(picture.rect, holder))
          << picture.image << " " << shown(picture.rect) << " leaves " << shown(holder);
    }
    for (std::size_t i = 0; i < drawn.texts.size(); ++i) {
      const auto& text = drawn.texts[i];
      EXPECT_FALSE(text.overflows) << "\"" << text.text << "\" is cut off";
      EXPECT_TRUE(inside(text.ink, holder))
          << "\"" << text.text << "\" " << shown(text.ink) << " leaves " << shown(holder);
      for (std::size_t j = 0; j < i; ++j) {
        const auto& other = drawn.texts[j];
        EXPECT_FALSE(shrunk(text.ink, kTouching).intersects(other.ink))
            << "\"" << text.text << "\" " << shown(text.ink) << " runs over \"" << other.text << "\" "
            << shown(other.ink);
      }
      // What has scrolled partly off the screen is seen once it scrolls back.
      if (scrolls == Scrolls::Down && !inside(text.ink, screen())) continue;
      // A text lies inside a control's picture or clear of it, never half over its edge.
      for (const auto& picture : drawn.pictures) {
        if (picture.image.ends_with("/dim.png") || same(picture.rect, holder) || isIcon(picture.image)) continue;
        if (!drawn.alone || inside(text.ink, picture.rect) || inside(picture.rect, text.ink)) continue;
        EXPECT_FALSE(text.ink.intersects(picture.rect)) << "\"" << text.text << "\" " << shown(text.ink)
                                                        << " runs into " << picture.image << " " << shown(picture.rect);
      }
      for (const auto& picture : drawn.pictures) {
        if (!isIcon(picture.image)) continue;
        EXPECT_FALSE(shrunk(text.ink, kTouching).intersects(picture.rect))
            << "\"" << text.text << "\" " << shown(text.ink) << " lies under " << picture.image << " "
            << shown(picture.rect);
      }
    }
  }

  // The application object that the raisers of pop-ups reach by its global name, with the
  // controllers of the features that raise them registered as the client registers them. Nothing
  // reaches a network, so each raiser is driven by its event, its entry or what it hears back.
  void startApplication() {
    app_ = std::make_unique<AppController>(native_, http_, preferences_);
    AppController::setCurrent(app_.get());
    auto& controllers = app_->controllers();
    const AddEntryPoint noEntryPoints = [](std::string, EntryPointHandler) {};
    registerLoginFeature(controllers, loader);
    registerParentalFeature(controllers, loader, noEntryPoints, clock_);
    registerPlaybackFeature(controllers, loader, noEntryPoints, false);
    registerRemoteFeature(controllers, loader, noEntryPoints, {});
    registerVodFeature(controllers, loader);
    registerRecordingsFeature(controllers, loader, std::make_shared<NpvrDataProvider>(), {}, clock_);
    registerFavoritesFeature(controllers, {});
    AppController::setUser("subscriber");
    // A controller hears its events once it lives, as the client's do from its start.
    (void)AppController::getController<PCController>();
    (void)AppController::getController<PlaybackController>();
    AppController::getController<RCController>()->setup();  // as once the menu has its services
    (void)AppController::getController<NpvrController>();
    (void)AppController::getController<FavoritesController>();
  }
  void TearDown() override {
    if (app_) {
      AppController::popUps().clear();
      app_->controllers().clearAll();
      AppController::setCurrent(nullptr);
    }
    LookFixture::TearDown();
  }

  // What raises event E with `args`.
  template <class E>
  static std::function<void()> raising(typename E::Args args) {
    return [args] { AppController::onEvent<E>(args); };
  }

  static std::shared_ptr<PopUpWindow> shownPopUp() {
    return std::dynamic_pointer_cast<PopUpWindow>(AppController::popUps().activePopUpWindow());
  }
  // Types into the shown pop-up's fields, in order.
  static void typeInto(const std::vector<std::string>& inputs) {
    const auto popUp = shownPopUp();
    ASSERT_TRUE(popUp);
    const auto fields = popUp->getInputFields();
    for (std::size_t i = 0; i < inputs.size() && i < fields.size(); ++i) fields[i]->setText(inputs[i]);
  }
  // What a tap on the shown pop-up's button of `label` does.
  static void press(const std::string& label) {
    const auto popUp = shownPopUp();
    ASSERT_TRUE(popUp);
    for (const auto& button : popUp->buttons()) {
      if (button->labelText() != label || !button->onClickCallback) continue;
      const auto keep = button;
      button->onClickCallback(*button);
      return;
    }
    FAIL() << "the pop-up has no button " << label;
  }

  // The pop-up that `raise` brings up, drawn over nothing; typed into, then each of `errors` in turn
  // on its error line, or none.
  void expectWholePopUp(const std::string& name, const std::function<void()>& raise,
                        const std::vector<std::string>& inputs = {}, const std::vector<std::string>& errors = {""}) {
    raise();
    auto popUp = shownPopUp();
    ASSERT_TRUE(popUp) << name << " raises no pop-up";
    typeInto(inputs);
    for (std::size_t i = 0; i < errors.size(); ++i) {
      popUp->setErrorText(errors[i]);
      const auto picture = "whole-popup-" + name + (i ? "-" + std::to_string(i) : "");
      const auto panel = popUp->panel()->screenRect();
      const auto drawn = draw(*popUp, picture);
      expectWhole(drawn, panel, name + " " + errors[i]);
      EXPECT_LE(panel.height(), kMostOfTheHeight * GetParam().height)
          << name << ": the panel " << shown(panel) << " leaves no room around it";
      // The panel fits what it holds: as much room under its content as above it.
      float top = panel.y1;
      float bottom = panel.y0;
      const auto reach = [&](const Rect& r) {
        top = std::min(top, r.y0);
        bottom = std::max(bottom, r.y1);
      };
      for (const auto& text : drawn.texts) reach(text.ink);
      for (const auto& seen : drawn.pictures) {
        const bool frame = same(seen.rect, panel) || seen.image.ends_with("/dim.png");
        if (!frame && !seen.image.ends_with("transparent.png")) reach(seen.rect);
      }
      EXPECT_NEAR(panel.y1 - bottom, top - panel.y0, kEvenRoom * GetParam().height)
          << name << ": room above the content and under it";
      // Laid out again, as when the screen turns or the keyboard comes, the panel keeps its size.
      popUp->updateDimensions();
      EXPECT_TRUE(same(popUp->panel()->screenRect(), panel)) << name << ": a second layout pass";
    }
    AppController::onEvent<HidePopUpEvent>({});
    engine.advanceTo(engine.now() + 1);  // the pop-up that left is destroyed at the frame's end
  }

  // A side bar drawn over nothing, one level per list.
  void expectWholeSideBar(const std::string& name, std::optional<std::string_view> variant, const json& metadata,
                          const std::vector<std::vector<WidgetPtr>>& levels) {
    auto wrapper = SideBarWrapper::open(variant, Record(keep(metadata)));
    ASSERT_TRUE(wrapper) << name;
    renderMgr.addRenderCtx(*wrapper->getRenderCtx());
    for (std::size_t i = 0; i < levels.size(); ++i) {
      if (i > 0) {
        ASSERT_TRUE(wrapper->pushSideBarLevel(loader.loadFromJson("ButtonsSet"))) << name;
      }
      wrapper->setButtonsList(levels[i]);
    }
    engine.advanceTo(engine.now() + 2);  // the levels' scroll has settled
    const auto drawn = draw(*wrapper, "whole-sidebar-" + name);
    const auto bar = wrapper->sideBar()->screenRect();
    // A column scrolls, so the bar holds its entries across; down the screen is the screen's.
    expectWhole(drawn, {bar.x0, 0, bar.x1, screen().y1}, name, Scrolls::Down);
    renderMgr.removeRenderCtx(*wrapper->getRenderCtx());
    wrapper->destroy();
  }

  ButtonPtr sideBarButton(const std::string& label) {
    return load<Button>("Button", "SideBarButton", {{"labelText", label}});
  }
  std::vector<WidgetPtr> sideBarButtons(std::initializer_list<std::string> labels) {
    std::vector<WidgetPtr> out;
    for (const auto& label : labels) out.push_back(sideBarButton(label));
    return out;
  }
  static std::vector<WidgetPtr> checkBoxes(std::optional<std::string> variant, const std::vector<std::string>& names) {
    SidebarCheckboxFactory factory;
    std::vector<WidgetPtr> out;
    for (std::size_t i = 0; i < names.size(); ++i) out.push_back(factory.build({variant, names[i], i % 2 == 0}));
    return out;
  }

private:
  // A wall clock that stands still: a PIN blocked stays blocked for the test.
  class StillClock : public Clock {
  public:
    [[nodiscard]] double now() const override { return 1798600000; }
  };
  class NoNetwork : public HttpClient {
  public:
    void get(HttpRequest, Callback) override {}
  };

  FakeSettingsHost native_;
  NoNetwork http_;
  Preferences preferences_;
  StillClock clock_;
  std::unique_ptr<AppController> app_;
};

TEST_P(WholeTextsLookTest, EveryPopUpWithTheCataloguesTexts) {
  const auto& names = operatorNames();
  startApplication();
  const auto pin = std::string(PCController::kDefaultPin);
  const auto ok = gettext("ok");
  const auto pinDialog = [] { AppController::onEvent<PcVerifyPinEvent>({}); };
  const auto changePinDialog = [] { AppController::onEvent<PcChangePinEvent>({}); };
  const auto node = [](nlohmann::json metadata) { return TreeNode::create(nullptr, std::move(metadata)); };
  const auto login = [] { return AppController::getController<LoginController>(); };
  const auto recordings = [] { return AppController::getController<NpvrController>(); };

  // A column holding more favourite lists than it may, and more devices than a page of the device
  // dialog shows.
  auto lists = node(nlohmann::json::object());
  for (std::size_t i = 0; i <= FavoritesController::kMaxListCount; ++i) {
    lists->children.push_back(TreeNode::create(lists, nlohmann::json{{"name", "List " + std::to_string(i + 1)}}));
  }
  std::vector<Device> devices;
  for (const auto* model : {"Smart TV", "Tablet", "Phone", "Laptop", "Phone", "Laptop", "Smart TV"}) {
    Device device;
    device.name = model;
    device.id = Id("full-device-" + std::to_string(devices.size() + 1));
    devices.push_back(device);
  }
  const auto keywordEntry =
      load<TwoLineButton>("TwoLineButton", std::nullopt, {{"labelText", ""}, {"hintText", "Keyword"}});
  Device box;
  box.id = Id("40010002");
  const auto boxEntry = sideBarButton("STB 40010002");  // of the set-top box chooser
  const auto categoryView = load<CategoryView>(CategoryView::kClassName);

  struct Case {
    std::string name;
    std::function<void()> raise;
    std::vector<std::string> inputs;
    std::vector<std::string> errors = {""};
  };
  const std::vector<Case> cases = {
      {"margins",
       [&] {
         AppController::setCustomerInfo({{"start_margin", 2}, {"end_margin", 10}});
         AppController::onEvent<NpvrShowMarginsEvent>({});
       }},
      {"favouritesTip", [] { AppController::getController<FavoritesController>()->displayTooltip(); }},
      {"listLimit", raising<FavoritesListAddEvent>({nullptr, lists})},
      {"unavailable", raising<PlayProductEvent>({node({{"name", names.films.front()}})})},
      {"deviceChanged", raising<RemoteChooseDeviceEvent>({boxEntry, box, {}})},
      {"connectionFailed", [] { ErrorHandler::connectionFailed({}); }},
      {"noEntitlement", [] { ErrorHandler::noRightToUseProduct({}); }},
      {"unassignRefused", [] { ErrorHandler::deviceUnassignError({}); }},
      {"recordingSpaceFull", [] { ErrorHandler::npvrQuotaExceeded({}); }},
      {"sessionExpired", [] { ErrorHandler::sessionInvalid({}); }},
      {"recordingRefused",
       [] {
         const nlohmann::json refusal = {
             {"messages", {"Your recording space is full. Delete some recordings to make room."}}};
         NpvrController::handleError(Record(refusal));
       }},
      {"nothingFound", [] { AppController::getController<VodController>()->noItems(); }},
      {"nothingInTheCategory", [&] { categoryView->noItems(); }},
      {"signOut", raising<LogoutEvent>({})},
      {"serverAddress",
       [&] { login()->displaySetMwPopUp(); },
       {"https://mw.example.net/json/api"},
       {gettext("invalidUrl")}},
      {"devices", [&] { login()->devicesChanged(devices); }},
      {"renameList",
       raising<FavoritesListRenameEvent>({nullptr, node({{"name", names.channels.front()}})}),
       {},
       {gettext("listNameMatchesNamingPattern"), gettext("listNameNotUnique"), gettext("listNameTooShort")}},
      {"folderName", raising<NpvrRecordSeriesEvent>({nullptr, node({{"title", names.programmes.front()}})})},
      {"keyword", [&] { recordings()->showKeywordPopUp(keywordEntry); }, {"Fe"}},
      {"keywordTooShort",
       [&] {
         recordings()->showKeywordPopUp(keywordEntry);
         typeInto({"Fe"});
         press(ok);
       }},
      {"verifyPin", pinDialog, {"12"}, {gettext("invalidPinWithAttempts", 2.0), gettext("noPin")}},
      {"changePin",
       changePinDialog,
       {"1234", "5678", "5679"},
       {gettext("pinConfirmationDidntMatch"), gettext("pinTooShort"), gettext("invalidPinWithAttempts", 2.0),
        gettext("noPin")}},
      {"ratings",
       [&] {
         AppController::onEvent<PcChangeSettingsEvent>({});
         typeInto({pin});
         press(ok);
       }},
      {"pinChanged",
       [&] {
         changePinDialog();
         typeInto({pin, pin, pin});
         press(ok);
       }},
      // Three wrong PINs block the PIN, and the next dialog asked for says for how long.
      {"pinBlocked",
       [&] {
         for (int wrong = 0; wrong < 3; ++wrong) {
           if (!shownPopUp()) pinDialog();
           typeInto({"0000"});
           press(ok);
         }
         AppController::onEvent<HidePopUpEvent>({});
         pinDialog();
       }},
  };
  for (const auto& c : cases) expectWholePopUp(c.name, c.raise, c.inputs, c.errors);
}

TEST_P(WholeTextsLookTest, EverySideBarWithTheOperatorsNames) {
  const auto& names = operatorNames();
  const auto channels = names.channels;

  expectWholeSideBar("guide", "EPGSideBarWrapper", {{"name", names.programmes.front()}},
                     {sideBarButtons({names.programmes.front(), gettext("watchChannel"), gettext("playCatchup"),
                                      gettext("record"), gettext("scheduleSeries"), gettext("npvrStopSeries")})});
  expectWholeSideBar(
      "film", "VodSideBarWrapper", {{"name", names.films.front()}, {"description", names.films.front()}},
      {sideBarButtons({gettext("play"), gettext("playOnStb"), gettext("continue"), gettext("continueOnStb")})});
  expectWholeSideBar("favourites", std::nullopt, {{"name", "List 1"}},
                     {sideBarButtons({gettext("renameList"), gettext("changeChannels"), gettext("removeList")}),
                      checkBoxes("Favorites", channels)});
  auto blocked = checkBoxes(std::nullopt, channels);
  for (auto& box : checkBoxes(std::nullopt, names.categories)) blocked.push_back(box);
  expectWholeSideBar("blockList", std::nullopt, json::object(), {blocked});

  // A recording's actions, the folders to move it to, and the keyword form with its channels.
  auto form = sideBarButtons({});
  for (const auto& [hint, caption] : {std::pair{channels.front(), gettext("npvrButtonChannel")},
                                      std::pair{std::string("Keyword"), gettext("npvrButtonKeyword")}}) {
    auto entry = load<TwoLineButton>("TwoLineButton", std::nullopt, {{"labelText", ""}, {"hintText", hint}});
    entry->setSubText(caption);
    form.push_back(entry);
  }
  form.push_back(load<Button>("Button", "SideBarFormButton", {{"labelText", gettext("npvrButtonSave")}}));
  expectWholeSideBar("recordings", std::nullopt, {{"name", names.programmes.front()}},
                     {sideBarButtons({gettext("playRecording"), gettext("delete"), gettext("npvrUpdate"),
                                      gettext("npvrRenameDirectory"), gettext("npvrRemoveDirectory")}),
                      sideBarButtons({gettext("npvrFolderNone"), names.programmes.back(), gettext("npvrCreateNewDir"),
                                      gettext("npvrScheduleKeywordRecording")}),
                      form});
  expectWholeSideBar("keywordChannels", std::nullopt, json::object(), {checkBoxes("NpvrCheckbox", channels)});
  expectWholeSideBar("remote", "RCSideBarWrapper", json::object(), {sideBarButtons({"STB 40010001", "STB 40010002"})});
}

// The main menu's columns: channels, films and their categories, radio, recordings' folders.
TEST_P(WholeTextsLookTest, MenuEntriesWithTheOperatorsNames) {
  const auto& names = operatorNames();
  auto menu = load<XmbWindow>(XmbWindow::kClassName);
  ASSERT_TRUE(menu);
  renderMgr.addRenderCtx(*menu->getRenderCtx());
  const auto columns = menu->mainView()->exposed<ColumnContainer>("lowerXmb");
  ASSERT_TRUE(columns);
  for (const auto* variant : {"LowerXmbCarousel", "LowerXmbSublevelCarousel"}) {
    auto list = load<VerticalCarousel>("VerticalCarousel", variant);
    columns->addItem(LowerXmb::make(list));
    columns->setActiveItem(columns->items().size());
    auto search = load<CarouselSearchButton>("CarouselSearchButton", "XmbSearch");
    search->setIcon(std::string("img/shared/carousels/icon-search.png"));
    list->addItem(search);
    std::vector<std::string> labels = names.channels;
    labels.insert(labels.end(), names.films.begin(), names.films.end());
    labels.insert(labels.end(), names.categories.begin(), names.categories.end());
    for (const auto& label : labels) {
      auto entry = load<CarouselButton>("CarouselButton", "XmbVertical");
      entry->setText(label);
      entry->setIcon(std::string("img/shared/channels_icons/tv.png"));
      list->addItem(entry);
    }
    auto folder = load<TwoLineCarouselButton>("TwoLineCarouselButton");
    folder->setText(names.programmes.front());
    folder->setSubText(gettext("recording", 12.0));
    folder->setIcon(std::string("img/shared/channels_icons/nPVR-series.png"));
    list->addItem(folder);
    // As a column opens: the search entry above the row, the first entry in it.
    list->moveToItem(2, CarouselBase::Motion::Immediate);
    list->updateDimensions();
    engine.advanceTo(engine.now() + 2);
    // The column scrolls down the screen; across, each entry holds its texts.
    const auto drawn = draw(*list, std::string("whole-menu-") + variant, false);
    expectWhole(drawn, screen(), variant, Scrolls::Down);
  }
  renderMgr.removeRenderCtx(*menu->getRenderCtx());
  menu->destroy();
}

// A share of a layout is read as the whole number of digits just before its "%": "0.5%" would be
// 5% and "-10%" 10%, putting a text where another stands. Every share is written so.
void expectWholePercentages(const nlohmann::json& value, const std::string& where) {
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) expectWholePercentages(member, where + "." + key);
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i)
      expectWholePercentages(value[i], where + "[" + std::to_string(i) + "]");
  } else if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (!text.ends_with('%')) return;
    const auto digits = std::string_view(text).substr(0, text.size() - 1);
    EXPECT_TRUE(!digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos)
        << where << " is \"" << text << "\"";
  }
}

TEST(LayoutShares, AreWholePercentages) {
  std::size_t files = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::filesystem::path(OSTREL_PACKAGE_DIR) / "layouts")) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    std::ifstream in(entry.path());
    const auto layout = nlohmann::json::parse(in, nullptr, false);
    EXPECT_FALSE(layout.is_discarded()) << entry.path();
    expectWholePercentages(layout, entry.path().filename().string());
  }
  EXPECT_GT(files, 0u);
}

INSTANTIATE_TEST_SUITE_P(FiveScreens, WholeTextsLookTest, ::testing::ValuesIn(fiveScreens()), lookScreenName);

}  // namespace
}  // namespace ostrel::host
