// Every dialog at each of the five screen sizes: the parental ones as a subscriber opens them from
// the menu, with each of their errors, and the others as their raisers open them. Within one
// dialog the texts keep one type scale: options, hints, errors, the message and button labels about
// the size of the button labels (of the message where there are no buttons), and the title a step
// above them. The title keeps clear of the panel's top, the PIN change's fields stand apart, and
// every error line of the PIN dialogs has one size.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "JourneyFixture.h"
#include "app/AppController.h"
#include "data/TreeNode.h"
#include "data/http/ErrorHandler.h"
#include "features/FeatureEvents.h"
#include "features/favorites/FavoritesEvents.h"
#include "features/login/LoginController.h"
#include "features/parental/PCController.h"
#include "features/parental/PCSettingsPopUpWindow.h"
#include "features/recordings/NpvrController.h"
#include "features/vod/VodController.h"
#include "helpers/Gettext.h"
#include "ui/LayoutLoader.h"
#include "widgets/PopUpWindow.h"
#include "widgets/TwoLineButton.h"

namespace ostrel::test {
namespace {

// How far a text of the body may stray from the size of the button labels, and how far above them
// the title may stand.
constexpr double kBodySpread = 0.15;
constexpr double kMostTitleStep = 1.4;
// A pixel of rounding: text sizes are whole pixels.
constexpr double kRounding = 1;
// The room above the title's line and between two fields, of their own text size.
constexpr double kTitleRoom = 0.5;
constexpr double kFieldRoom = 0.5;

double sizeOf(const TextContainer& text) {
  const auto& font = text.textBox()->font();
  return font ? font->pixelSize() : 0;
}

class DialogsLookJourneyTest : public JourneyFixture, public ::testing::WithParamInterface<NamedDevice> {
protected:
  void SetUp() override { openServiceOn(GetParam(), "services_icons/parental-control.png"); }

  static std::shared_ptr<PopUpWindow> dialog() {
    return std::dynamic_pointer_cast<PopUpWindow>(AppController::getActivePopUp());
  }
  static TextContainerPtr errorLine(const PopUpWindow& popUp) {
    return popUp.popUpBg()->exposed<TextContainer>("errorText");
  }

  // Taps a field of the dialog, as a finger does, and types into it.
  void typeInto(std::size_t field, std::string_view text, int erase = 0) {
    const auto fields = dialog()->getInputFields();
    ASSERT_LT(field, fields.size());
    const Rect at = fields[field]->screenRect();
    run("tap " + std::to_string((at.x0 + at.x1) / 2) + " " + std::to_string((at.y0 + at.y1) / 2));
    run("wait 1");
    if (erase) run("erase " + std::to_string(erase));
    if (!text.empty()) run("type " + std::string(text));
  }

  // The dialog's texts in one scale, and its title clear of the panel's top.
  // A panel whose title and rows share one spacing (the device list) keeps its title at least a
  // row's gap from its top instead: with six rows of 6 mm the small phone's panel has no more room.
  enum class TitleRoom { OfItsSize, OfARowGap };
  void expectOneScale(const std::string& what, TitleRoom room = TitleRoom::OfItsSize) {
    SCOPED_TRACE(what);
    const auto popUp = dialog();
    ASSERT_TRUE(popUp) << "no dialog";
    std::vector<std::pair<std::string, const TextContainer*>> body;
    for (const auto& button : popUp->buttons())
      body.emplace_back("button " + button->labelText(), button->label().get());
    for (const auto& field : popUp->getInputFields())
      body.emplace_back("field " + field->textBox()->text(), field->textBox().get());
    if (const auto* ratings = dynamic_cast<const PCSettingsPopUpWindow*>(popUp.get())) {
      for (const auto& box : ratings->checkBoxes())
        body.emplace_back("option " + box->label()->text(), box->label().get());
    }
    if (const auto error = errorLine(*popUp); error && !error->text().empty())
      body.emplace_back("error " + error->text(), error.get());
    if (!popUp->message()->text().empty()) body.emplace_back("message", popUp->message().get());
    ASSERT_FALSE(body.empty()) << "a dialog with nothing under its title";
    // The button labels set the scale, or the message of a dialog without buttons.
    const double scale = sizeOf(popUp->buttons().empty() ? *popUp->message() : *popUp->buttons().front()->label());
    double largest = 0;
    for (const auto& [name, text] : body) {
      const double size = sizeOf(*text);
      largest = std::max(largest, size);
      EXPECT_NEAR(size, scale, kBodySpread * scale + kRounding) << name << " beside a scale of " << scale;
    }
    if (popUp->title()->text().empty()) return;
    const double title = sizeOf(*popUp->title());
    EXPECT_GE(title + kRounding, largest) << "the title under the text of " << largest;
    EXPECT_LE(title, kMostTitleStep * scale + kRounding) << "the title over a scale of " << scale;

    const auto& box = *popUp->title()->textBox();
    ASSERT_FALSE(box.lines().empty());
    const double lineTop =
        popUp->title()->screenRect().y0 + box.lines().front().baseline - box.font()->metrics().ascender;
    double least = kTitleRoom * title;
    if (room == TitleRoom::OfARowGap) {
      const auto& rows = popUp->buttons();
      ASSERT_GE(rows.size(), 2u);
      least = rows[1]->screenRect().y0 - rows[0]->screenRect().y1;
      EXPECT_GT(least, 0) << "rows that touch";
    }
    EXPECT_GE(lineTop - popUp->panel()->screenRect().y0 + kRounding, least) << "the title against the panel's top";
  }

  double errorSize() {
    const auto error = errorLine(*dialog());
    return error && !error->text().empty() ? sizeOf(*error) : 0;
  }
};

TEST_P(DialogsLookJourneyTest, ThePinTheRatingLimitAndThePinChangeEachKeepOneTypeScale) {
  openEntry("Parental control settings");
  ASSERT_TRUE(shows(gettext("pinRequired")));
  expectOneScale("PIN");
  typeInto(0, "1111");
  run("done");
  run("wait 0.5");
  ASSERT_TRUE(shows(gettext("invalidPinWithAttempts", 2)));
  expectOneScale("wrong PIN");
  std::vector<std::pair<std::string, double>> errors = {{"wrong PIN", errorSize()}};
  shoot(std::string("dialog-pin-") + GetParam().name + ".png");

  typeInto(0, PCController::kDefaultPin);
  run("done");
  run("wait 1");
  ASSERT_TRUE(dynamic_cast<PCSettingsPopUpWindow*>(dialog().get())) << "the rating limit follows the PIN";
  expectOneScale("rating limit");
  shoot(std::string("dialog-ratings-") + GetParam().name + ".png");
  tapText(gettext("cancel"));
  run("wait 1");

  openEntry(gettext("changePin"));
  ASSERT_TRUE(shows(gettext("newPinHint")));
  expectOneScale("PIN change");
  const auto fields = dialog()->getInputFields();
  ASSERT_EQ(fields.size(), 3u);
  for (std::size_t i = 1; i < fields.size(); ++i) {
    const Rect a = fields[i - 1]->screenRect();
    const Rect b = fields[i]->screenRect();
    const double gap = std::max(b.x0 - a.x1, b.y0 - a.y1);
    EXPECT_GE(gap, kFieldRoom * sizeOf(*fields[i]->textBox())) << "fields " << i << " and " << i + 1 << " too close";
  }
  // Each error of the PIN change, in turn, from what stays typed in the fields.
  typeInto(0, PCController::kDefaultPin);
  typeInto(1, "12");
  typeInto(2, "12");
  tapText(gettext("ok"));
  run("wait 0.5");
  ASSERT_TRUE(shows(gettext("pinTooShort")));
  expectOneScale("PIN too short");
  errors.emplace_back("too short", errorSize());
  typeInto(1, "34");
  typeInto(2, "35");
  tapText(gettext("ok"));
  run("wait 0.5");
  ASSERT_TRUE(shows(gettext("pinConfirmationDidntMatch")));
  expectOneScale("PINs differ");
  errors.emplace_back("differ", errorSize());
  shoot(std::string("dialog-change-") + GetParam().name + ".png");
  typeInto(0, "1111", 4);
  typeInto(2, "4", 1);
  tapText(gettext("ok"));
  run("wait 0.5");
  ASSERT_TRUE(shows(gettext("invalidPinWithAttempts", 2)));
  expectOneScale("wrong current PIN");
  errors.emplace_back("wrong current PIN", errorSize());

  for (const auto& [name, size] : errors) EXPECT_NEAR(size, errors.front().second, kRounding) << name;
}

// The dialogs of the sign-in, the catalogue, the favourites, the recordings and the messages, each
// raised by what raises it for a subscriber.
TEST_P(DialogsLookJourneyTest, EveryOtherDialogKeepsOneTypeScale) {
  const auto node = [](nlohmann::json metadata) { return TreeNode::create(nullptr, std::move(metadata)); };
  const auto hide = [this] {
    AppController::onEvent<HidePopUpEvent>({});
    run("wait 1");
  };
  const auto login = AppController::getController<LoginController>();
  const auto recordings = AppController::getController<NpvrController>();

  login->displaySetMwPopUp();
  run("wait 1");
  expectOneScale("server address");
  ASSERT_EQ(dialog()->buttons().size(), 1u);
  const auto okWord = dialog()->buttons().front()->labelText();
  typeInto(0, "x");
  run("done");
  run("wait 0.5");
  ASSERT_TRUE(shows(gettext("invalidUrl")));
  expectOneScale("server address refused");
  shoot(std::string("dialog-server-") + GetParam().name + ".png");
  hide();

  AppController::onEvent<FavoritesListRenameEvent>({nullptr, node({{"name", "Sport"}})});
  run("wait 1");
  expectOneScale("list name");
  dialog()->setErrorText(gettext("listNameNotUnique"));
  expectOneScale("list name taken");
  hide();

  AppController::onEvent<NpvrRecordSeriesEvent>({nullptr, node({{"title", "Evening News"}})});
  run("wait 1");
  expectOneScale("series folder name");
  hide();

  auto* loader = LayoutLoader::current();
  ASSERT_TRUE(loader);
  const auto keywordEntry =
      loader->load<TwoLineButton>("TwoLineButton", std::nullopt, Record(nlohmann::json{{"hintText", "Keyword"}}));
  recordings->showKeywordPopUp(keywordEntry);
  run("wait 1");
  expectOneScale("keyword hint");
  typeInto(0, "Fe");
  expectOneScale("keyword typed");
  shoot(std::string("dialog-keyword-") + GetParam().name + ".png");
  hide();

  std::vector<ostrel::Device> devices;
  for (const auto* model : {"Smart TV", "Tablet", "Phone", "Laptop", "Phone", "Laptop", "Smart TV"}) {
    ostrel::Device device;
    device.name = model;
    device.id = Id("look-device-" + std::to_string(devices.size() + 1));
    devices.push_back(device);
  }
  login->devicesChanged(devices);
  run("wait 1");
  expectOneScale("devices", TitleRoom::OfARowGap);
  shoot(std::string("dialog-devices-") + GetParam().name + ".png");
  hide();

  AppController::onEvent<LogoutEvent>({});
  run("wait 1");
  expectOneScale("sign out");
  hide();

  AppController::getController<VodController>()->noItems();
  run("wait 1");
  expectOneScale("nothing found");
  ASSERT_EQ(dialog()->buttons().size(), 1u);
  EXPECT_EQ(dialog()->buttons().front()->labelText(), okWord) << "the empty result's button and the others' OK";
  shoot(std::string("dialog-nothing-") + GetParam().name + ".png");
  hide();

  ErrorHandler::connectionFailed({});
  run("wait 1");
  expectOneScale("connection failed");
  hide();
}

INSTANTIATE_TEST_SUITE_P(Screens, DialogsLookJourneyTest, ::testing::ValuesIn(kFiveScreens), screenName);

}  // namespace
}  // namespace ostrel::test
