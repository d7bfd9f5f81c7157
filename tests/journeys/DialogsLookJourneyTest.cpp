// The parental dialogs as a subscriber opens them from the menu, at each of the five screen sizes:
// the PIN, the rating limit and the PIN change, with each of their errors. Within one dialog the
// texts keep one type scale: options, hints, errors and button labels about the size of the button
// labels, and the title a step above them. The title keeps clear of the panel's top, the PIN
// change's fields stand apart, and every error line of these dialogs has one size.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "JourneyFixture.h"
#include "app/AppController.h"
#include "features/parental/PCController.h"
#include "features/parental/PCSettingsPopUpWindow.h"
#include "helpers/Gettext.h"
#include "widgets/PopUpWindow.h"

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
  void SetUp() override {
    const auto& screen = GetParam();
    startClient({screen.os, screen.width, screen.height, screen.dpi});
    run("call loadingFinished []");
    signInByForm();
    tapImageWith("services_icons/parental-control.png");
    run("wait 2");
  }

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
  void expectOneScale(const std::string& what) {
    SCOPED_TRACE(what);
    const auto popUp = dialog();
    ASSERT_TRUE(popUp) << "no dialog";
    ASSERT_FALSE(popUp->buttons().empty());
    const double buttons = sizeOf(*popUp->buttons().front()->label());
    std::vector<std::pair<std::string, const TextContainer*>> body;
    for (const auto& button : popUp->buttons())
      body.emplace_back("button " + button->labelText(), button->label().get());
    for (const auto& field : popUp->getInputFields())
      body.emplace_back("field " + field->hintText(), field->textBox().get());
    if (const auto* ratings = dynamic_cast<const PCSettingsPopUpWindow*>(popUp.get())) {
      for (const auto& box : ratings->checkBoxes())
        body.emplace_back("option " + box->label()->text(), box->label().get());
    }
    if (const auto error = errorLine(*popUp); error && !error->text().empty())
      body.emplace_back("error " + error->text(), error.get());
    double largest = 0;
    for (const auto& [name, text] : body) {
      const double size = sizeOf(*text);
      largest = std::max(largest, size);
      EXPECT_NEAR(size, buttons, kBodySpread * buttons + kRounding) << name << " beside button labels of " << buttons;
    }
    const double title = sizeOf(*popUp->title());
    EXPECT_GE(title + kRounding, largest) << "the title under the text of " << largest;
    EXPECT_LE(title, kMostTitleStep * buttons + kRounding) << "the title over button labels of " << buttons;

    const auto& box = *popUp->title()->textBox();
    ASSERT_FALSE(box.lines().empty());
    const double lineTop =
        popUp->title()->screenRect().y0 + box.lines().front().baseline - box.font()->metrics().ascender;
    EXPECT_GE(lineTop - popUp->panel()->screenRect().y0, kTitleRoom * title) << "the title against the panel's top";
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

INSTANTIATE_TEST_SUITE_P(Screens, DialogsLookJourneyTest, ::testing::ValuesIn(kFiveScreens), screenName);

}  // namespace
}  // namespace ostrel::test
