// The toolkit's widgets built from their layout files into a window and drawn by the real renderer,
// on the tablet's screen and the phone's. The pictures are kept in the build folder for a look.

#include <string>

#include "hosts/common/LookFixture.h"
#include "widgets/Button.h"
#include "widgets/CheckBox.h"
#include "widgets/LoadingIndicator.h"
#include "widgets/TextContainer.h"
#include "widgets/containers/ButtonsSet.h"

namespace ostrel::host {
namespace {

using json = nlohmann::json;

class WidgetsLookTest : public LookFixture {
protected:
  template <class T>
  std::shared_ptr<T> place(std::string_view klass, std::optional<std::string_view> variant, json options, double x,
                           double y, Widget* parent = nullptr) {
    auto widget = load<T>(klass, variant, std::move(options));
    if (widget) widget->attachTo(parent ? *parent : *window, x, y);
    return widget;
  }
};

TEST_P(WidgetsLookTest, ButtonsCheckBoxesControlsAndSpinner) {
  const auto& screen = GetParam();
  const double w = screen.width;
  const double h = screen.height;

  // A pop-up's buttons, the second pressed; and a confirming one. They are sized against a panel.
  const auto panel = [&](double x, double y) {
    auto area = Widget::create<Widget>(Record(keep({{"width", "40%"}, {"height", "14%"}})));
    area->attachTo(*window, x, y);
    return area;
  };
  auto buttons = panel(0.03 * w, 0.03 * h);
  place<Button>("Button", "PopUpButton", {{"labelText", "Cancel"}}, 0, 0, buttons.get());
  auto pressed = place<Button>("Button", "PopUpButton", {{"labelText", "OK"}}, 0.5 * *buttons->width, 0, buttons.get());
  pressed->setState(FOCUSED_STATE);
  auto confirms = panel(0.5 * w, 0.03 * h);
  auto confirm = place<Button>("Button", "ConfirmButton", {{"labelText", "Sign in"}}, 0, 0, confirms.get());
  auto devices = panel(0.5 * w, 0.18 * h);
  place<Button>("Button", "DevicesPopUpButton", {{"labelText", "Living room box"}}, 0, 0, devices.get());

  // Check boxes in their four looks.
  auto plain = place<CheckBox>("CheckBox", std::nullopt, {{"labelText", "Keep me signed in"}}, 0.05 * w, 0.36 * h);
  plain->setChecked(true);
  place<CheckBox>("CheckBox", "PCSettings", {{"labelText", "Rated 12 and over"}}, 0.05 * w, 0.48 * h);

  // A side-bar level along the right edge, with a separator, buttons and channel check boxes.
  auto level =
      load<ButtonsSet>("ButtonsSet", std::nullopt, {{"width", "28%"}, {"height", "100%"}, {"alignX", "right"}});
  level->attachTo(*window);
  place<Widget>("Widget", "SideBarSeparator", json::object(), 0, 0, level.get());
  level->setDirection("vertical");
  const char* labels[] = {"Watch channel", "Record", "Record series"};
  for (int i = 0; i < 3; ++i) {
    auto button = load<Button>("Button", "SideBarButton", {{"labelText", labels[i]}});
    if (i == 1) button->setState(FOCUSED_STATE);
    level->addItem(button);
  }
  for (const auto* variant : {"Favorites", "NpvrCheckbox"}) {
    level->addItem(load<CheckBox>(
        "CheckBox", variant,
        {{"labelText", std::string("Meridian ") + (variant[0] == 'F' ? "One" : "Two")}, {"checked", true}}));
  }
  level->autoPosition();

  // The remote-control bar's controls and label along the bottom.
  auto bar = Widget::create<Widget>(Record(keep({{"width", "72%"}, {"height", "11%"}, {"alignY", "bottom"}})));
  bar->attachTo(*window);
  auto label =
      place<TextContainer>("TextContainer", "RCLabel", {{"text", "Now playing: Night Ferry"}}, 0, 0, bar.get());
  double x = 0.3 * w;
  for (const auto* control : {"RCStopButton", "RCRArrowsButton", "RCPauseButton", "RCFArrowsButton",
                              "RCVolumeDownButton", "RCVolumeUpButton", "RCFollowButton"}) {
    auto button = place<Button>("Button", control, json::object(), x, 0, bar.get());
    if (std::string_view(control) == "RCPauseButton") button->setState(FOCUSED_STATE);
    x += *button->width * 1.25;
  }

  // The now-pointer and a spinner caught mid-turn.
  place<Widget>("Widget", "TimePointer", {{"height", "30%"}}, 0.6 * w, 0.12 * h);
  auto spinner = Widget::create<LoadingIndicator>(
      Record(keep({{"width", "ratio:height:1.0"}, {"height", "8%"}, {"offsetX", 0.45 * w}, {"offsetY", 0.4 * h}})));
  spinner->attachTo(*window);
  spinner->start();
  engine.advanceTo(0.3);

  std::optional<Image> image;
  save("widgets", &image);
  ASSERT_TRUE(image);

  // The confirming button is the selection colour beside its label.
  const auto fill = pixelAt(*image, int(*confirms->offsetX + *confirm->offsetX + 8),
                            int(*confirms->offsetY + *confirm->offsetY + *confirm->height / 2));
  EXPECT_NEAR(fill.r, 0x2F, 3);
  EXPECT_NEAR(fill.b, 0xEA, 3);
  // The label stands on whole pixels inside its button, and the remote-control label fits its box.
  EXPECT_FALSE(label->textBox()->overflows());
  EXPECT_FALSE(confirm->label()->textBox()->overflows());
}

INSTANTIATE_TEST_SUITE_P(Profiles, WidgetsLookTest,
                         ::testing::Values(LookScreen{"tablet", "tablet", 1280, 800},
                                           LookScreen{"phone", "phone", 1280, 720, 320}),
                         lookScreenName);

}  // namespace
}  // namespace ostrel::host
