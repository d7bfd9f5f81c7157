#pragma once
// The parental and playback controllers on a live application object: a wall clock and an engine
// clock stepped together, a pop-up that the test fills in and presses, a host that notes what it
// is asked to play, and a stand-in for the set-top box controller.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppController.h"
#include "app/AppFixture.h"
#include "app/ClosesOnBack.h"
#include "app/FakeSettingsHost.h"
#include "app/LoadingOverlay.h"
#include "app/ScreenFixture.h"
#include "features/parental/PCController.h"
#include "features/parental/RatingChoice.h"
#include "features/playback/PlaybackController.h"
#include "features/playback/RemotePlayback.h"

namespace ostrel::test {

class WallClock : public Clock {
public:
  double now() const override { return seconds; }
  double seconds = 1'800'000'000;
};

// Notes the calls that the controllers make on the host, as "name arg arg ...".
class PlayerHost : public FakeSettingsHost {
public:
  void playVideo(std::string_view, std::string_view source, std::string_view, std::string_view id, double offsetMs,
                 bool swipe) override {
    calls.push_back("playVideo " + std::string(source) + " " + std::string(id) + " " +
                    std::to_string(static_cast<long>(offsetMs)) + (swipe ? " swipe" : " noswipe"));
  }
  void setTrailerViewPosition(double x, double y, double w, double h) override {
    calls.push_back("trailerView " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)) +
                    " " + std::to_string(static_cast<int>(w)) + " " + std::to_string(static_cast<int>(h)));
  }
  void playTrailer(std::string_view, std::string_view url, std::string_view, std::string_view id) override {
    calls.push_back("playTrailer " + std::string(url) + " " + std::string(id));
  }
  void dismissNativeDialog(std::string_view name) override { calls.push_back("dismiss " + std::string(name)); }
  void displayDialogErrorText(std::string_view text) override { calls.push_back("error " + std::string(text)); }
  std::vector<std::string> take() { return std::exchange(calls, {}); }
  std::vector<std::string> calls;
};

// A pop-up whose fields, error line and ticked level the test sets and reads.
class GatePopUp : public Window, public PopUp, public RatingChoice {
public:
  void initialize(const Record& options) override {
    Window::initialize(options);
    type = options.text("popUpType").value_or("");
    ratingIndex = options.integer("ratingIndex");
  }
  void describe(const PopUpDescription& description) override { buttons = description.buttonsList; }
  void clearTimers() override {}
  void setTitle(const std::string& text) override { title = text; }
  void setMessage(const std::string& text) override { message = text; }
  void setOnCancelCallback(std::function<void()>) override {}
  void setCancelable(bool) override {}
  bool cancellable() const override { return true; }
  void cancel() override { AppController::onEvent<HidePopUpEvent>({}); }
  void focusFirstInput() override {}
  std::vector<std::string> getInput() const override { return input; }
  void setErrorText(const std::string& text) override { errorText = text; }
  void clearInput() override {
    for (auto& field : input) field.clear();
  }
  void setDoneAction(std::function<void()> next) override { done = std::move(next); }
  int getCheckBoxIndex() const override { return ticked; }

  // The done key, pressed while a field of this pop-up has the keyboard.
  void pressDone() {
    if (const auto pressed = done) pressed();
  }

  void press(const std::string& label) {
    for (const auto& button : buttons) {
      if (button.labelText == label) return button.onClickCallback();
    }
    ADD_FAILURE() << "no button " << label;
  }

  std::string type, title, message, errorText;
  std::optional<std::int64_t> ratingIndex;
  std::vector<std::string> input;
  std::vector<PopUpButtonSpec> buttons;
  std::function<void()> done;
  int ticked = 0;
};

// An overlay that the back key closes, as a side bar is.
class SideBarStandIn : public Window, public ClosesOnBack {
public:
  bool closeOnBack() override {
    closed = true;
    return AppController::removeOverlayWindow(this);
  }
  bool closed = false;
};

class BoxStandIn : public EventListener, public RemotePlayback {
public:
  static constexpr std::string_view kClassName = "RCController";
  bool isRemotePlaybackAvailable() const override { return available; }
  void resetState() override { ++resets; }
  static inline bool available = false;
  static inline int resets = 0;
};

class GateFixture : public UiFixture {
protected:
  GateFixture()
      : UiFixture(1280, 800),
        renderMgr(engine, std::make_shared<Layer>(), nullptr),
        loader(package, "tablet"),
        app(host, http, preferences, &keyboard, device::Facts{"Android", 1280, 800, 0}) {
    RenderMgr::setCurrent(&renderMgr);
    LayoutLoader::setCurrent(&loader);
    AppController::setCurrent(&app);
    loader.registerClass<GatePopUp>("PopUpWindow");
    loader.registerClass<SideBarStandIn>("SideBar");
    loader.registerClass<LoadingOverlay>("LoadingOverlay");
    for (const auto* variant : {"", "/VerifyPin", "/ChangePin", "/PCSettingsPopUp", "/Message"}) {
      package.files["layouts/tablet/PopUpWindow" + std::string(variant) + ".json"] =
          R"({"klass":"PopUpWindow","layout":{"width":"100%","height":"100%"}})";
    }
    package.files["layouts/tablet/SideBar.json"] = R"({"klass":"SideBar","layout":{"width":"30%","height":"100%"}})";
    auto guard = std::make_shared<PinGuard>();
    app.controllers().registerClass(std::string(PCController::kClassName),
                                    [this, guard] { return std::make_shared<PCController>(wall, guard); });
    app.controllers().registerClass<PlaybackController>();
    app.controllers().registerClass<BoxStandIn>();
    BoxStandIn::available = false;
    BoxStandIn::resets = 0;
    preferences.sessionId = "s3cret";
    AppController::setUser("subscriber");
    pc = AppController::getController<PCController>();
    playback = AppController::getController<PlaybackController>();
  }
  ~GateFixture() override {
    AppController::setCurrent(nullptr);
    LayoutLoader::setCurrent(nullptr);
    RenderMgr::setCurrent(nullptr);
  }

  // Moves the wall clock and the engine together.
  void pass(double seconds) {
    wall.seconds += seconds;
    engineTime += seconds;
    engine.advanceTo(engineTime);
  }

  std::shared_ptr<GatePopUp> popUp() const {
    return std::dynamic_pointer_cast<GatePopUp>(AppController::popUps().activePopUpWindow());
  }
  // Types the PIN into the dialog on display and presses its ok button.
  void enterPin(const std::string& pin) {
    auto dialog = popUp();
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->type, "VerifyPin");
    dialog->input = {pin};
    dialog->press("ok");
  }

  // Asks for the PIN on behalf of whatever the last check saw, noting each time the action runs.
  void askPin(int& runs, bool fromXmb = false) {
    VerifyPinArgs args;
    args.fromXmb = fromXmb;
    args.onSuccessCallback = [&runs] { ++runs; };
    AppController::onEvent<PcVerifyPinEvent>(args);
  }

  UserSettings& settings() { return *AppController::settings(); }

  MemoryPackage package;
  PlayerHost host;
  HeldHttpClient http;
  Preferences preferences;
  FakeKeyboard keyboard;
  WallClock wall;
  RenderMgr renderMgr;
  LayoutLoader loader;
  AppController app;
  double engineTime = 0;
  std::shared_ptr<PCController> pc;
  std::shared_ptr<PlaybackController> playback;
};

}  // namespace ostrel::test
