// Every pop-up type and a side bar of three levels built from their layout files over a screen and
// drawn by the real renderer, on the tablet's screen and the phone's. The pictures are kept in the
// build folder for a look. On the phones, whatever a finger must hit and every text the screens
// show is measured against the size of the screen's pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/SharedRecord.h"
#include "features/guide/EPGChannelListCarousel.h"
#include "features/guide/EPGChannelListCarouselButton.h"
#include "features/guide/EPGDaySwitcher.h"
#include "features/guide/EPGDaySwitcherButton.h"
#include "features/guide/EPGDetails.h"
#include "features/guide/EPGEventCell.h"
#include "features/guide/EPGGrid.h"
#include "features/guide/EPGTimeBar.h"
#include "features/guide/EPGWindow.h"
#include "features/login/LoginWindow.h"
#include "features/menu/LowerXmb.h"
#include "features/menu/TopBarWindow.h"
#include "features/menu/XmbWindow.h"
#include "features/parental/PCSettingsPopUpWindow.h"
#include "features/playback/remote/RCBar.h"
#include "features/playback/remote/VolumeControls.h"
#include "features/vod/CategoryView.h"
#include "features/vod/VodDetails.h"
#include "features/vod/VodWindow.h"
#include "hosts/common/LookFixture.h"
#include "widgets/Button.h"
#include "widgets/PopUpWindow.h"
#include "widgets/SideBarWrapper.h"
#include "widgets/SidebarCheckboxFactory.h"
#include "widgets/TextContainer.h"
#include "widgets/carousels/CarouselButton.h"
#include "widgets/carousels/CoverFlowWidget.h"
#include "widgets/carousels/HorizontalCarousel.h"
#include "widgets/carousels/TwoLineCarouselButton.h"
#include "widgets/carousels/VerticalCarousel.h"
#include "widgets/containers/ButtonsSet.h"
#include "widgets/containers/ColumnContainer.h"

namespace ostrel::host {
namespace {

using json = nlohmann::json;

// A landscape keyboard covers about the lower half of the screen; what is typed keeps a hundredth
// of the screen's height from its top and from the screen's.
constexpr double kRoomAboveKeyboard = 0.5 - 2 * 0.01;

// A finger needs 7 mm; a text under 2 mm high is hard to read at arm's length.
constexpr double kTouchMillimetres = 7;
constexpr double kTextMillimetres = 2;
// Six rows of devices fit a small phone's height only a little lower than a finger is wide.
constexpr double kDeviceRowMillimetres = 6;

// What one picture shows of a pop-up type.
struct Shot {
  std::string name;
  std::optional<std::string> type;
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
  std::optional<std::string> buttonType;
  std::optional<PopUpButtonsLayout> layout = TWO_COLUMN;  // none: the layout's
  std::vector<std::string> inputs;                        // typed into the fields, in order
  std::string error;
};

const std::vector<Shot> kShots = {
    // The longest plain message: the recording margins, two lines, a blank one and a paragraph.
    {"plain",
     std::nullopt,
     "Recording margins",
     "Minutes before the start: 2\nMinutes after the end: 10\n\nRecordings start a little early and end a "
     "little late, so you don't miss a moment. You can change these times in your account.",
     {}},
    {"message",
     "Message",
     "Nothing found",
     "No titles match your search. Try a shorter word.",
     {"OK"},
     "ConfirmButton",
     SINGLE_COLUMN},
    {"confirm", "Confirm", "Are you sure?", "", {"No", "Yes"}, "ConfirmButton"},
    {"setmw",
     "SetMw",
     "Server address",
     "",
     {"OK"},
     std::nullopt,
     SINGLE_COLUMN,
     {"https://mw.example.net/api"},
     "That address does not answer."},
    {"devices",
     "DevicesListPopUp",
     "Choose a device to unassign",
     "",
     {"Living room box", "Kitchen tablet", "Anna's phone", "Bedroom box", "Office laptop", "Garden tablet"},
     "DevicesPopUpButton",
     SINGLE_COLUMN},
    {"rename",
     "FavoritesRename",
     "New name of the list",
     "",
     {"Cancel", "Save"},
     std::nullopt,
     TWO_COLUMN,
     {"Sport  and news"},
     "This name is taken already."},
    {"series", "SeriesName", "Folder for the series", "", {"Cancel", "Save"}, std::nullopt, TWO_COLUMN, {}},
    {"keyword", "Keyword", "Record by keyword", "", {"Cancel", "Record"}, std::nullopt, TWO_COLUMN, {"Ferry"}},
    {"pcsettings", "PCSettingsPopUp", "Rating limit", "", {"Cancel", "Save"}},
    {"verifypin",
     "VerifyPin",
     "Enter your PIN",
     "",
     {"Cancel", "OK"},
     "VerifyPinButton",
     TWO_COLUMN,
     {"12"},
     "Wrong PIN. 2 attempts left."},
    {"changepin",
     "ChangePin",
     "Change PIN",
     "",
     {"Cancel", "OK"},
     std::nullopt,  // its layout's
     TWO_COLUMN,
     {"1234", "56", ""},
     "The new PINs do not match."},
};

class PopUpsLookTest : public LookFixture {
protected:
  void SetUp() override {
    LookFixture::SetUp();
    registerScreens();
    screenBehind();
  }

  // A pop-up as its raiser describes it, typed into and showing its error.
  std::shared_ptr<PopUpWindow> open(const Shot& shot) {
    PopUpDescription description;
    description.popUpType = shot.type;
    description.buttonType = shot.buttonType;
    description.buttonsLayout = shot.layout;
    for (const auto& label : shot.buttons) description.buttonsList.push_back({label, [] {}});
    const auto options = shot.name == "pcsettings" ? json{{"ratingIndex", 3}} : json::object();
    auto popUp = loader.load<PopUpWindow>("PopUpWindow", shot.type, Record(keep(options)));
    if (!popUp) return nullptr;
    popUp->describe(description);
    popUp->setTitle(shot.title);
    popUp->setMessage(shot.message);
    const auto fields = popUp->getInputFields();
    for (std::size_t i = 0; i < shot.inputs.size() && i < fields.size(); ++i) fields[i]->setText(shot.inputs[i]);
    // The last field typed into keeps the cursor.
    if (!shot.inputs.empty() && !fields.empty())
      fields[std::min(shot.inputs.size(), fields.size()) - 1]->handleGainFocus();
    popUp->setErrorText(shot.error);
    return popUp;
  }

  // A screen to dim: a title and a column of entries.
  void screenBehind() {
    auto title = Widget::create<TextContainer>(
        Record(keep({{"width", "40%"}, {"height", "8%"}, {"offsetX", "3%"}, {"text", "Live TV"}})));
    title->attachTo(*window);
    const char* names[] = {"Meridian One", "Meridian Two", "News Harbour", "Arena Sport", "Kinora", "Wild Atlas"};
    double y = 0.14;
    for (const auto* name : names) {
      auto entry = loader.load<Button>("Button", std::nullopt, Record(keep({{"labelText", name}, {"width", "30%"}})));
      entry->attachTo(*window, 0.08 * GetParam().width, y * GetParam().height);
      y += 0.12;
    }
  }
};

TEST_P(PopUpsLookTest, EveryPopUpType) {
  for (const auto& shot : kShots) {
    SCOPED_TRACE(shot.name);
    auto popUp = open(shot);
    ASSERT_TRUE(popUp);
    if (const auto* ratings = dynamic_cast<PCSettingsPopUpWindow*>(popUp.get())) {
      EXPECT_EQ(ratings->checkBoxes().size(), 7u) << "six ratings and no ceiling";
      EXPECT_EQ(ratings->getCheckBoxIndex(), 3) << "PG-13 as it opens";
      // Every box, in however many columns, stands above the buttons, inside the panel and clear
      // of the others.
      const auto& button = *popUp->buttons().front();
      button.rootProp()->updateWorld();
      const auto& boxes = ratings->checkBoxes();
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        const auto& box = *boxes[i];
        box.rootProp()->updateWorld();
        EXPECT_LE(box.rootProp()->worldLocation().y + *box.height, button.rootProp()->worldLocation().y)
            << "the boxes stand above the buttons";
        EXPECT_LE(*box.offsetX + *box.width, *popUp->popUpBg()->width + 0.5) << box.label()->text();
        for (std::size_t j = 0; j < i; ++j) {
          const auto& other = *boxes[j];
          const bool apart =
              *box.offsetX >= *other.offsetX + *other.width || *other.offsetX >= *box.offsetX + *box.width ||
              *box.offsetY >= *other.offsetY + *other.height || *other.offsetY >= *box.offsetY + *box.height;
          EXPECT_TRUE(apart) << box.label()->text() << " overlaps " << other.label()->text();
        }
      }
    }
    renderMgr.addRenderCtx(*popUp->getRenderCtx());
    std::optional<Image> image;
    save("popup-" + shot.name, &image);
    ASSERT_TRUE(image);

    // Dimmed around the panel; the title and the buttons fit their boxes.
    const auto& panel = *popUp->panel();
    const int x = int(0.08 * GetParam().width) + 6;
    const int y = int(0.14 * GetParam().height) + 6;
    EXPECT_LT(pixelAt(*image, x, y).r, 20) << "the entry below, #1C2740 when lit, is dimmed";
    EXPECT_FALSE(popUp->title()->textBox()->overflows());
    EXPECT_FALSE(popUp->message()->textBox()->overflows()) << "the whole message shows";
    for (const auto& button : popUp->buttons()) {
      EXPECT_FALSE(button->label()->textBox()->overflows()) << button->labelText();
      EXPECT_GE(*button->offsetX, 0);
      EXPECT_LE(*button->offsetX + *button->width, *panel.width + 0.5);
      EXPECT_GE(*button->offsetY, 0) << "every row inside the panel";
      EXPECT_LE(*button->offsetY + *button->height, *panel.height + 0.5) << button->labelText();
    }
    // Wherever the pop-up slides for the keyboard, each field fits with the buttons above it.
    for (const auto& field : popUp->getInputFields()) {
      const auto kept = popUp->keptAboveKeyboard(*field);
      ASSERT_TRUE(kept);
      EXPECT_LE(kept->height(), kRoomAboveKeyboard * GetParam().height) << field->hintText() << " and the buttons";
    }
    // Two columns: the right one starts at 55% of the panel, so a button is at most 45% wide and
    // the left one stands as far from the left edge as the right one from the right edge.
    if (shot.layout == TWO_COLUMN && popUp->buttons().size() == 2) {
      const auto& right = *popUp->buttons()[1];
      const auto& left = *popUp->buttons()[0];
      EXPECT_LE(*right.width, 0.45 * *panel.width + 0.5);
      EXPECT_NEAR(*left.offsetX, *panel.width - (*right.offsetX + *right.width), 1.0);
    }
    renderMgr.removeRenderCtx(*popUp->getRenderCtx());
    popUp->destroy();
  }
}

TEST_P(PopUpsLookTest, SideBarOfThreeLevels) {
  auto wrapper = SideBarWrapper::open("EPGSideBarWrapper", Record(keep({{"name", "Night Ferry"}})));
  ASSERT_TRUE(wrapper);
  renderMgr.addRenderCtx(*wrapper->getRenderCtx());
  const auto buttons = [this](std::initializer_list<const char*> labels) {
    std::vector<WidgetPtr> out;
    for (const auto* label : labels) {
      out.push_back(loader.load<Button>("Button", "SideBarButton", Record(keep({{"labelText", label}}))));
    }
    return out;
  };
  auto first = buttons({"Watch channel", "Record", "Record series", "Watch from the start"});
  std::static_pointer_cast<Button>(first[1])->setState(FOCUSED_STATE);
  wrapper->setButtonsList(first);
  ASSERT_TRUE(wrapper->pushSideBarLevel(loader.loadFromJson("ButtonsSet")));
  wrapper->setButtonsList(buttons({"No folder", "Films", "Series", "New folder"}));
  ASSERT_TRUE(wrapper->pushSideBarLevel(loader.loadFromJson("ButtonsSet")));
  SidebarCheckboxFactory factory;
  std::vector<WidgetPtr> boxes;
  for (const auto* channel : {"Meridian One", "Meridian Two", "News Harbour", "Arena Sport", "Jazz & Blues TV"}) {
    boxes.push_back(factory.build({"Favorites", channel, std::string_view(channel).starts_with("Meridian")}));
  }
  // The other check-box lists of the side bar.
  boxes.push_back(factory.build({"NpvrCheckbox", "Kinora"}));
  boxes.push_back(factory.build({std::nullopt, "Wild Atlas"}));
  wrapper->setButtonsList(boxes);
  EXPECT_FALSE(wrapper->pushSideBarLevel(loader.loadFromJson("ButtonsSet"))) << "three columns at most";
  engine.advanceTo(2);  // the levels' scroll has settled
  save("sidebar");

  const auto bar = wrapper->sideBar();
  EXPECT_NEAR(*bar->offsetX + *bar->width, GetParam().width, 0.5) << "the right edge stays";
  EXPECT_NEAR(*bar->width, 3 * bar->levels().front()->width.value_or(0), 0.5);
  EXPECT_LE(*bar->width, GetParam().width + 0.5);
  for (const auto& level : bar->levels()) {
    for (const auto& item : std::static_pointer_cast<ButtonsSet>(level)->items()) {
      EXPECT_NEAR(*item->height, *std::static_pointer_cast<ButtonsSet>(level)->items().front()->height, 0.01);
    }
  }
  // Every entry's text keeps the same room from its column's right edge, which for the last column
  // is the screen's: a check box's label as a button's. A long name shortens or wraps inside it.
  const auto roomAtTheEnd = [](const Widget& column, const TextContainer& text) {
    return column.screenRect().x1 - text.screenRect().x1;
  };
  const double buttonRoom =
      roomAtTheEnd(*bar->levels().front(), *std::static_pointer_cast<Button>(first.front())->label());
  EXPECT_GT(buttonRoom, 0);
  EXPECT_NEAR(bar->levels().back()->screenRect().x1, GetParam().width, 0.5) << "the last column ends at the edge";
  for (const auto& level : bar->levels()) {
    for (const auto& item : std::static_pointer_cast<ButtonsSet>(level)->items()) {
      const auto box = std::dynamic_pointer_cast<CheckBox>(item);
      if (!box) continue;
      EXPECT_NEAR(roomAtTheEnd(*level, *box->label()), buttonRoom, 1.0) << box->label()->text();
      EXPECT_FALSE(box->label()->textBox()->overflows()) << box->label()->text();
    }
  }
  wrapper->destroy();
}

TEST_P(PopUpsLookTest, ExposedBodiesLieOverThePanelAndHoldTheInputs) {
  for (const auto& shot : kShots) {
    SCOPED_TRACE(shot.name);
    auto popUp = loader.load<PopUpWindow>("PopUpWindow", shot.type, Record(keep(json::object())));
    ASSERT_TRUE(popUp);
    const auto& body = *popUp->popUpBg();
    const bool exposedBody = &body != popUp->panel().get();
    EXPECT_TRUE(!exposedBody || body.defaultTextureName() == ResourceMgr::transparent);
    EXPECT_EQ(body.rootProp()->worldLocation(), popUp->panel()->rootProp()->worldLocation());
    EXPECT_EQ(body.width, popUp->panel()->width);
    EXPECT_EQ(body.height, popUp->panel()->height);
    const auto fields = popUp->getInputFields();
    const std::set<std::string> oneField = {"setmw", "rename", "series", "keyword", "verifypin"};
    EXPECT_EQ(fields.size(), shot.name == "changepin" ? 3u : oneField.count(shot.name));
    for (const auto& field : fields) {
      const bool pin = shot.name.ends_with("pin");
      EXPECT_EQ(field->isPassword(), pin);
      EXPECT_EQ(field->maxCharacterCount(), pin ? std::optional<std::size_t>(4) : std::nullopt);
      EXPECT_NE(field->focusedColor(), (Color{0, 0, 0, 1})) << "the default colour is black";
    }
    const bool named = shot.name == "rename" || shot.name == "series" || shot.name == "keyword";
    EXPECT_EQ(popUp->textField() != nullptr, named);
    popUp->destroy();
  }
  // A side-bar column is at most a third of the screen, so that three fit.
  auto wrapper = loader.load<SideBarWrapper>("SideBarWrapper");
  ASSERT_TRUE(wrapper);
  EXPECT_LE(*wrapper->sideBar()->width * SideBar::kMaxLevels, GetParam().width);
  wrapper->destroy();
}

// Long names of the operator's list show whole in the guide's channel column and keep clear of the
// programmes beside it: one that fills a line, and one of three words that needs two.
TEST_P(PopUpsLookTest, GuideChannelNamesShowWhole) {
  auto guide = loader.load<EPGWindow>("EPGWindow");
  ASSERT_TRUE(guide);
  const auto column = guide->channelListCarousel();
  const std::vector<std::string> names = {"Alpenglühen 2", "Müller & Söhne Kochen"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int id = static_cast<int>(i) + 1;
    column->insertChannel(makeRecord({{"id", id}, {"lcn", id}, {"name", names[i]}}), static_cast<int>(i));
  }
  std::set<std::string> shown;
  for (const auto& entry : column->items()) {
    for (const auto& child : entry->children()) {
      const auto box = std::dynamic_pointer_cast<TextContainer>(child);
      if (!box) continue;
      EXPECT_FALSE(box->textBox()->overflows()) << box->text() << " shows whole";
      if (std::find(names.begin(), names.end(), box->text()) == names.end()) continue;
      shown.insert(box->text());
      // A millimetre at the phones' density; the tablets' layouts keep as many pixels.
      const double room = GetParam().dpi ? pixelsOf(1) : 8;
      EXPECT_GE(*entry->width - (*box->offsetX + *box->width), room) << box->text() << ": room at the end";
    }
  }
  EXPECT_EQ(shown.size(), names.size()) << "an entry for each name";
  guide->destroy();
}

// On a phone every control a finger must hit is at least 7 mm across and every text at least 2 mm
// high, at the screen's density. Each row builds one screen's controls from their layout files the
// way the screen does and names what it measures.
TEST_P(PopUpsLookTest, PhoneTouchTargetsAndTexts) {
  if (GetParam().dpi == 0) return;  // a tablet's pixels are large enough for its layouts

  struct Measured {
    std::string what;
    double pixels;
    bool text;
    double millimetres = text ? kTextMillimetres : kTouchMillimetres;
  };
  std::vector<Measured> measured;
  std::vector<WidgetPtr> built;
  const auto target = [&](const std::string& what, const Widget& widget) {
    measured.push_back({what, std::min(widget.width.value_or(0), widget.height.value_or(0)), false});
  };
  const auto text = [&](const std::string& what, const TextContainer& box) {
    if (box.text().empty()) return;
    const auto& font = box.textBox()->font();
    measured.push_back({what + " \"" + box.text() + "\"", font ? font->pixelSize() : 0, true});
  };

  struct Control {
    const char* name;
    std::function<void()> measure;
  };
  const std::vector<Control> controls = {
      {"top bar",
       [&] {
         auto bar = loader.load<Window>(TopBarWindow::kClassName);
         ASSERT_TRUE(bar);
         built.push_back(bar);
         const auto title = bar->exposed<TextContainer>("label");
         ASSERT_TRUE(title);
         title->setText("Drama");
         // The back button that an iOS bar carries, hung on the bar as the bar does.
         auto back = loader.load<Button>("Button", TopBarWindow::kBackButtonVariant);
         ASSERT_TRUE(back);
         back->attachTo(*bar);
         target("back button", *back);
         EXPECT_LE(*back->height, *bar->height + 0.5) << "the button stays on the bar";
         text("top-bar title", *title);
       }},
      {"pop-ups",
       [&] {
         for (const auto& shot : kShots) {
           auto popUp = open(shot);
           ASSERT_TRUE(popUp) << shot.name;
           built.push_back(popUp);
           const std::string name = "pop-up " + shot.name;
           text(name + " title", *popUp->title());
           text(name + " message", *popUp->message());
           for (const auto& button : popUp->buttons()) {
             if (shot.name == "devices") {
               measured.push_back({name + " button " + button->labelText() + " wide", *button->width, false});
               measured.push_back(
                   {name + " button " + button->labelText() + " high", *button->height, false, kDeviceRowMillimetres});
             } else {
               target(name + " button " + button->labelText(), *button);
             }
             text(name + " button", *button->label());
           }
           for (const auto& field : popUp->getInputFields()) target(name + " input", *field);
           if (const auto error = popUp->popUpBg()->exposed<TextContainer>("errorText")) text(name + " error", *error);
           if (const auto* ratings = dynamic_cast<PCSettingsPopUpWindow*>(popUp.get())) {
             for (const auto& box : ratings->checkBoxes()) {
               target(name + " rating " + box->label()->text(), *box);
               text(name + " rating", *box->label());
             }
           }
         }
       }},
      {"side bar",
       [&] {
         auto wrapper = SideBarWrapper::open("EPGSideBarWrapper", Record(keep({{"name", "Night Ferry"}})));
         ASSERT_TRUE(wrapper);
         built.push_back(wrapper);
         std::vector<WidgetPtr> buttons;
         for (const auto* label : {"Watch channel", "Record", "Record series", "Watch from the start"}) {
           buttons.push_back(loader.load<Button>("Button", "SideBarButton", Record(keep({{"labelText", label}}))));
         }
         wrapper->setButtonsList(buttons);
         ASSERT_TRUE(wrapper->pushSideBarLevel(loader.loadFromJson("ButtonsSet")));
         SidebarCheckboxFactory factory;
         std::vector<WidgetPtr> boxes;
         for (const auto* variant : {"Favorites", "NpvrCheckbox"})
           boxes.push_back(factory.build({variant, "Meridian One"}));
         boxes.push_back(factory.build({std::nullopt, "Arena Sport"}));
         wrapper->setButtonsList(boxes);
         for (const auto& level : wrapper->sideBar()->levels()) {
           for (const auto& item : std::static_pointer_cast<ButtonsSet>(level)->items()) {
             if (const auto button = std::dynamic_pointer_cast<Button>(item)) {
               target("side-bar button " + button->labelText(), *button);
               text("side-bar button", *button->label());
             } else if (const auto box = std::dynamic_pointer_cast<CheckBox>(item)) {
               target("side-bar check box " + box->label()->text(), *box);
               text("side-bar check box", *box->label());
             }
           }
         }
       }},
      {"remote-control bar",
       [&] {
         auto bar = loader.load<RCBar>(RCBar::kClassName);
         ASSERT_TRUE(bar);
         built.push_back(bar);
         bar->label()->setText("Now playing: Night Ferry");
         const std::pair<const char*, const ButtonPtr*> buttons[] = {
             {"stop", &bar->stopButton()},
             {"rewind", &bar->rewindButton()},
             {"pause", &bar->pauseButton()},
             {"forward", &bar->forwardButton()},
             {"volume down", &bar->volumeControls()->volumeDownButton()},
             {"volume up", &bar->volumeControls()->volumeUpButton()},
             {"follow-me", &bar->followMeButton()},
         };
         for (const auto& [name, button] : buttons) target(std::string("remote-control ") + name, **button);
         text("remote-control label", *bar->label());
         const auto& follow = *bar->followMeButton();
         EXPECT_LE(*follow.offsetX + *follow.width, *bar->width) << "the last control stays on the bar";
       }},
      {"sign-in form",
       [&] {
         auto form = loader.load<LoginWindow>(LoginWindow::kClassName);
         ASSERT_TRUE(form);
         built.push_back(form);
         target("user name", *form->usernameTextField());
         target("password", *form->passwordField());
         target("keep me signed in", *form->rememberCheckBox());
         text("keep me signed in", *form->rememberCheckBox()->label());
         target("sign in", *form->submitButton());
         text("sign in", *form->submitButton()->label());
       }},
      {"services row",
       [&] {
         auto menu = loader.load<XmbWindow>(XmbWindow::kClassName);
         ASSERT_TRUE(menu);
         built.push_back(menu);
         const auto row = menu->mainView()->exposed<HorizontalCarousel>("horizontalCarousel");
         ASSERT_TRUE(row);
         auto icon = loader.load<CarouselItem>("CarouselItem", "ServiceItem");
         row->addItem(icon);
         target("service icon", *icon);

         // A tap on a column picks the entry whose slot it falls in: a slot is the entry's pitch.
         for (const auto* variant : {"LowerXmbCarousel", "LowerXmbSublevelCarousel"}) {
           auto list = loader.load<VerticalCarousel>("VerticalCarousel", variant);
           ASSERT_TRUE(list) << variant;
           const auto columns = menu->mainView()->exposed<ColumnContainer>("lowerXmb");
           columns->addItem(LowerXmb::make(list));
           columns->setActiveItem(columns->items().size());
           auto entry = loader.load<CarouselButton>("CarouselButton", "XmbVertical");
           entry->setText("Meridian One");
           auto folder = loader.load<TwoLineCarouselButton>("TwoLineCarouselButton");
           folder->setText("Completed");
           folder->setSubText("2 recordings");
           list->addItem(entry);
           list->addItem(folder);
           list->updateDimensions();
           measured.push_back(
               {std::string(variant) + " slot", std::min(list->pitch().value_or(0), entry->width.value_or(0)), false});
           text(std::string(variant) + " entry", *entry->textBox());
           text(std::string(variant) + " folder", *folder->textBox());
           text(std::string(variant) + " folder", *folder->subTextBox());
         }
       }},
      {"guide",
       [&] {
         auto guide = loader.load<EPGWindow>("EPGWindow");
         ASSERT_TRUE(guide);
         built.push_back(guide);
         // A programme cell fills a row of the grid's pitch.
         const auto row =
             Widget::create<Widget>(Record(keep({{"width", "100%"}, {"height", guide->gridWidget()->elementHeight}})));
         row->attachTo(*guide);
         auto cell = loader.load<EPGEventCell>("EPGEvent", std::nullopt,
                                               Record(keep({{"width", 300}, {"title", "Night Ferry"}})));
         ASSERT_TRUE(cell);
         cell->attachTo(*row);
         cell->label()->setText("Night Ferry");
         target("programme cell", *cell);
         text("programme title", *cell->label());
         text("programme details", *guide->epgDetails()->exposed<TextContainer>("description"));
         const auto days = guide->daySwitcher();
         ASSERT_TRUE(days);
         const auto previous = days->exposed<EPGDaySwitcherButton>("prevDay");
         const auto next = days->exposed<EPGDaySwitcherButton>("nextDay");
         ASSERT_TRUE(previous && next);
         target("previous day", *previous);
         target("next day", *next);
         const auto date = days->exposed<TextContainer>("dateIndicator");
         date->setText("30.12.26");
         text("day", *date);
         // The date stands between the arrows, clear of both.
         EXPECT_GE(*date->offsetX, *previous->offsetX + *previous->width);
         EXPECT_LE(*date->offsetX + *date->width, *next->offsetX);

         const auto column = guide->channelListCarousel();
         column->insertChannel(makeRecord({{"id", 1}, {"lcn", 1}, {"name", "Alpenglühen 2"}}), 0);
         ASSERT_FALSE(column->items().empty());
         const auto& entry = *column->items().front();
         target("channel entry", entry);
         for (const auto& child : entry.children()) {
           if (const auto box = std::dynamic_pointer_cast<TextContainer>(child)) text("channel entry", *box);
         }
       }},
      {"film details",
       [&] {
         auto film = loader.load<VodWindow>(VodWindow::kClassName);
         ASSERT_TRUE(film);
         built.push_back(film);
         const auto details = film->details();
         ASSERT_TRUE(details);
         const auto title = details->exposed<TextContainer>("title");
         const auto description = details->exposed<TextContainer>("description");
         ASSERT_TRUE(title && description);
         title->setText("Between Midnight and Six");
         // A long description of the catalogue shows whole.
         description->setText("An accountant discovers her firm launders money and decides to steal it back.");
         text("film title", *title);
         text("film description", *description);
         EXPECT_FALSE(title->textBox()->overflows());
         EXPECT_FALSE(description->textBox()->overflows()) << "the whole description shows";
       }},
      {"catalogue covers",
       [&] {
         auto view = loader.load<CategoryView>(CategoryView::kClassName);
         ASSERT_TRUE(view);
         built.push_back(view);
         view->attachTo(*window);
         const auto& strip = *view->coverFlow();
         // A cover fills its slot less the room between covers; the strip's slots span its width.
         measured.push_back({"cover", std::min(strip.itemWidth - strip.itemSpacing, strip.itemHeight), false});
         EXPECT_LE(CoverFlowWidget::kSlots * strip.itemWidth, *strip.width + 0.5) << "the last cover shows whole";
       }},
  };

  for (const auto& control : controls) {
    SCOPED_TRACE(control.name);
    control.measure();
  }
  ASSERT_FALSE(measured.empty());
  for (const auto& [what, pixels, isText, millimetres] : measured) {
    EXPECT_GE(pixels, pixelsOf(millimetres))
        << what << ": " << pixels / GetParam().dpi * kMillimetresPerInch << " mm, under " << millimetres << " mm";
  }
  for (const auto& widget : built) widget->destroy();
}

INSTANTIATE_TEST_SUITE_P(Profiles, PopUpsLookTest,
                         // An iPhone of 1280 x 720 runs the tablet's layouts on a shorter screen; the
                         // phones are an Android one and the narrowest iPhone.
                         ::testing::Values(LookScreen{"tablet", "tablet", 1280, 800},
                                           LookScreen{"phone", "phone", 1280, 720, 320},
                                           LookScreen{"tabletShort", "tablet", 1280, 720},
                                           LookScreen{"phoneSmall", "phone", 960, 640, 326}),
                         lookScreenName);

}  // namespace
}  // namespace ostrel::host
